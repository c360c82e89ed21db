// The sprite mask: its plane and turn, and what it writes into the masked sprites' materials.
#include "tests/support/TestWorld.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/DrawCollector.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"
#include "game/presentation/SpriteMask.h"

#include <cmath>

using namespace engine;
using gloamwick::SpriteMask;

namespace {

// Sets up a mask and its sprites as children of one group, lets a step run the mask, and reads
// back what it wrote into the sprites' materials. The mask takes its shaders from the palette when
// it starts, so the palette is filled before the first step. Most tests compare material values
// and keywords with numbers worked out from the mask's transform; one follows the result through
// to the texture that is drawn.
class SpriteMaskTest : public gloamwick::testing::TestWorld {
  protected:
    SpriteMaskTest() {
        GameObject* persistent = Make("persistent");
        persistent->AddComponent<gloamwick::GameManager>();
        auto* palette = persistent->AddComponent<gloamwick::ColorPalette>();
        palette->MaskShaderA = shaderA;
        palette->MaskShaderB = shaderB;
        group = Make("sprites");
        mask = Make("mask", group->transform())->AddComponent<SpriteMask>();
        mask->gameObject()->AddComponent<SpriteRenderer>();
    }

    // Adds a sprite to the mask's group and returns its material. When a shared material is passed
    // it is used as it is and the shader argument is ignored, which lets two sprites hang on one
    // material.
    std::shared_ptr<Material> Sprite(std::shared_ptr<Shader> shader,
                                     std::shared_ptr<Material> shared = nullptr) {
        auto* r = Make("sprite", group->transform())->AddComponent<SpriteRenderer>();
        if (!shared) shared = std::make_shared<Material>(std::move(shader));
        r->SetSharedMaterial(shared);
        return shared;
    }
    Transform* Mask() const { return mask->transform(); }

    // Member initialisers run before the constructor's body, so both shaders exist by the time
    // they are handed to the palette, although they are declared further down.
    std::shared_ptr<Shader> shaderA =
        Shader::Register("Game/SpriteMaskA", {{"_MainTex", ShaderPropertyType::Texture}});
    std::shared_ptr<Shader> shaderB =
        Shader::Register("Game/SpriteMaskB", {{"_MainTex", ShaderPropertyType::Texture}});
    GameObject* group;
    SpriteMask* mask;
};

// Compares the rotations themselves, since one turn can be written with different Euler angles and
// the transform need not give back the ones that were set.
bool SameTurn(const Transform* t, Vector3 euler) {
    return t->rotation() == Quaternion::Euler(euler);
}

} // namespace

TEST_F(SpriteMaskTest, ChangingTheModeTurnsTheMaskOntoItsPlaneKeepingItsTurnWithin) {
    // The mask has to be started before its orientation is changed directly.
    Step();
    struct Case {
        Vector3 from;
        int oldMode, newMode;
        bool flipped;
        Vector3 to;
    };
    // Mode 0 holds the mask at y 90 and mode 1 at x 90, while mode 2 leaves it in the xy plane.
    // The 35 degrees within the plane survive each change, carried by z in modes 0 and 2 and by y
    // in mode 1. Flipping takes 180 from y, so 90 becomes −90, and it works even when the mode
    // stays the same. An unknown mode such as 7 leaves the turn alone.
    const Case cases[] = {
        {{0, 90, 35}, 0, 2, false, {0, 0, 35}},  {{0, 0, 35}, 2, 0, false, {0, 90, 35}},
        {{0, 0, 35}, 2, 1, false, {90, 35, 0}},  {{0, 0, 35}, 2, 0, true, {0, -90, 35}},
        {{0, 0, 35}, 2, 2, true, {0, -180, 35}}, {{0, 0, 35}, 2, 7, false, {0, 0, 35}},
    };
    for (const Case& c : cases) {
        Mask()->SetEulerAngles(c.from);
        mask->ApplyOrientation(c.newMode, c.oldMode, c.flipped);
        EXPECT_TRUE(SameTurn(Mask(), c.to))
            << c.oldMode << " to " << c.newMode << (c.flipped ? " flipped" : "");
    }
}

TEST_F(SpriteMaskTest, AMaskTurnedAboutZWritesItsTurnAndTheTurnedOffset) {
    auto material = Sprite(shaderA);
    Mask()->SetPosition({2, 1, 0});
    Mask()->SetEulerAngles({0, 0, 30});
    Step();
    // The material takes radians: 30 degrees are π / 6, about 0.5236.
    EXPECT_NEAR(material->GetFloat("_MaskRotation"), 0.5236f, 1e-4f);
    // The offset (−2, −1) turned by −30 degrees, around the texture's middle.
    const Vector2 offset = material->GetTextureOffset("_MaskTex");
    // Turned, the offset is (−1.732 − 0.5, 1 − 0.866) = (−2.232, 0.134). Adding the middle, 0.5 on
    // both axes, gives (−1.732, 0.634).
    EXPECT_NEAR(offset.x, 0.5f - std::sqrt(3.0f) - 0.5f, 1e-4f);
    EXPECT_NEAR(offset.y, 0.5f + 1.0f - std::sqrt(3.0f) * 0.5f, 1e-4f);
    EXPECT_EQ(material->GetTextureScale("_MaskTex"), Vector2(1, 1));
    EXPECT_FALSE(mask->GetComponent<SpriteRenderer>()->enabled()) << "the mask itself is not drawn";
}

TEST_F(SpriteMaskTest, OnlyARotationErrorOfMoreThanAHundredthOfADegreeIsCorrected) {
    // A tilt of 0.005 degrees is under the limit and passes without a message. The full degree
    // below is taken out, the 30 degrees about z stay, and one line is logged.
    Mask()->SetEulerAngles({0, 0.005f, 30});
    Step();
    EXPECT_TRUE(log.lines().empty());
    Mask()->SetEulerAngles({0, 1, 30});
    Step();
    EXPECT_TRUE(SameTurn(Mask(), {0, 0, 30}));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpriteMaskTest, EachMaterialIsHandledOnceAndOtherShadersOnlyTakeTheValue) {
    auto shared = Sprite(shaderA);
    Sprite(shaderA, shared);
    auto plain = Sprite(Shader::Find("Sprites/Default"));
    // A mark that the mask would overwrite if it treated this material like those with a mask
    // shader.
    plain->SetTextureOffset("_MaskTex", {7, 7});
    Step();
    // Three sprites but two materials: the shared one counts once, and the plain one is listed
    // although its shader is no mask shader.
    EXPECT_EQ(mask->MaskedMaterials().size(), 2u);
    EXPECT_EQ(plain->GetTextureOffset("_MaskTex"), Vector2(7, 7));
    mask->SetShaderValue(0.25f);
    EXPECT_FLOAT_EQ(plain->GetFloat("_MaskValue"), 0.25f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_MaskValue"), 0.25f);
    mask->SetShaderToggle1(true);
    // A toggle is kept twice, as a number and as a shader keyword, and both have to agree. The
    // plain material does not get the keyword.
    EXPECT_FLOAT_EQ(shared->GetFloat("_MaskToggle1"), 1.0f);
    EXPECT_TRUE(shared->IsKeywordEnabled("_MASKTOGGLE1_ON"));
    EXPECT_FALSE(plain->IsKeywordEnabled("_MASKTOGGLE1_ON"));
    mask->SetMode(0);
    // The plane keywords exclude each other, so choosing one plane must also switch the former one
    // off.
    EXPECT_TRUE(shared->IsKeywordEnabled("MASK_PLANE_ZY"));
    EXPECT_FALSE(shared->IsKeywordEnabled("MASK_PLANE_XY"));
    EXPECT_FLOAT_EQ(shared->GetFloat("_MaskMode"), 0.0f);
}

TEST_F(SpriteMaskTest, AShaderPosingUnderAMaskShadersNameIsDroppedAndTheOtherStillMasks) {
    // This shader has the right name but is a different object and declares no properties. Meeting
    // it costs the mask its shader A and one log line, while sprites with shader B are still
    // served.
    auto impostor = Sprite(std::make_shared<Shader>("Game/SpriteMaskA", std::vector<ShaderProperty>{}));
    auto genuine = Sprite(shaderB);
    Mask()->SetPosition({1, 0, 0});
    Step();
    EXPECT_EQ(mask->ShaderA, nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    // The mask at x 1 gives the offset (−1, 0), and the texture's middle adds 0.5 to both axes.
    // The impostor's material keeps its default offset.
    EXPECT_EQ(genuine->GetTextureOffset("_MaskTex"), Vector2(-0.5f, 0.5f));
    EXPECT_EQ(impostor->GetTextureOffset("_MaskTex"), Vector2(0, 0));
}

// A 2 × 2 sprite under a mask scaled to 2 × 2 whose texture is opaque on its left half only: the
// sprite is drawn with its left half and without its right one, whatever back end draws it.
TEST_F(SpriteMaskTest, TheMaskedSpriteIsDrawnCutByTheMask) {
    auto cutting = Shader::Register("Game/SpriteMaskCut", {{"_MainTex", ShaderPropertyType::Texture},
                                                           {"_MaskTex", ShaderPropertyType::Texture},
                                                           {"_MaskRotation", ShaderPropertyType::Float}});
    Step(); // the mask starts, taking the palette's shaders; then it is given the cutting one
    // Set any earlier, this would be replaced by the palette's shader when the mask starts.
    mask->ShaderA = cutting;
    auto maskTexture = std::make_shared<Texture2D>(2, 1);
    maskTexture->SetPixels32(std::vector<Color32>{Color32(255, 255, 255, 255), Color32(255, 255, 255, 0)});
    maskTexture->Apply();
    auto material = std::make_shared<Material>(cutting);
    material->SetTexture("_MaskTex", maskTexture);
    auto picture = std::make_shared<Texture2D>(4, 4);
    picture->SetPixels32(std::vector<Color32>(16, Color32(200, 100, 50, 255)));
    picture->Apply();
    auto* sprite = Make("sprite", group->transform())->AddComponent<SpriteRenderer>();
    // Four pixels at 2 pixels a unit make a sprite 2 units wide, just as wide as the scaled mask,
    // so the mask's edge falls between columns 1 and 2. The class needs its namespace here because
    // the fixture's own Sprite function hides it.
    sprite->SetSprite(engine::Sprite::Create(picture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 2.0f));
    sprite->SetSharedMaterial(material);
    Mask()->SetLocalScale({2, 2, 1});
    Step();

    std::vector<DrawItem> items;
    DrawCollector collector(items);
    sprite->CollectDrawItems(collector);
    ASSERT_EQ(items.size(), 1u);
    // The cut picture is a texture of its own; the source picture is not what gets drawn.
    ASSERT_NE(items[0].texture, picture.get());
    const Texture2D& drawn = *items[0].texture;
    ASSERT_EQ(drawn.width(), 4);
    // Columns 0 and 1 lie under the opaque half and stay opaque, while columns 2 and 3 get alpha
    // 0. Different rows are sampled because the cut must not depend on the height.
    EXPECT_EQ(Color32(drawn.GetPixel(0, 1)), Color32(200, 100, 50, 255));
    EXPECT_EQ(Color32(drawn.GetPixel(1, 3)).a, 255);
    EXPECT_EQ(Color32(drawn.GetPixel(2, 1)).a, 0);
    EXPECT_EQ(Color32(drawn.GetPixel(3, 0)).a, 0);
}

TEST(SpriteMaskQuadTest, TheQuadIsTwoTrianglesFacingTheCamera) {
    Mesh mesh;
    SpriteMask::BuildQuad(mesh, -1, 1, -2, 2);
    EXPECT_EQ(mesh.vertices()[3], Vector3(1, 2, 0));
    // Corner 1 is the lower right and corner 3 the upper right. Seen from negative z, where the
    // normals point, both triangles run clockwise; another order would turn the quad's face away
    // from the camera.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(mesh.normals()[0], Vector3(0, 0, -1));
    EXPECT_EQ(mesh.uv()[1], Vector2(1, 0));
}
