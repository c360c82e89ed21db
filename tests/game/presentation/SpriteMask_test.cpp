// The sprite mask: its plane and turn, and what it writes into the masked sprites' materials.
#include "tests/support/TestWorld.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/presentation/ColorPalette.h"
#include "game/presentation/SpriteMask.h"

#include <cmath>

using namespace engine;
using gloamwick::SpriteMask;

namespace {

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

    std::shared_ptr<Material> Sprite(std::shared_ptr<Shader> shader,
                                     std::shared_ptr<Material> shared = nullptr) {
        auto* r = Make("sprite", group->transform())->AddComponent<SpriteRenderer>();
        if (!shared) shared = std::make_shared<Material>(std::move(shader));
        r->SetSharedMaterial(shared);
        return shared;
    }
    Transform* Mask() const { return mask->transform(); }

    std::shared_ptr<Shader> shaderA =
        Shader::Register("Game/SpriteMaskA", {{"_MainTex", ShaderPropertyType::Texture}});
    std::shared_ptr<Shader> shaderB =
        Shader::Register("Game/SpriteMaskB", {{"_MainTex", ShaderPropertyType::Texture}});
    GameObject* group;
    SpriteMask* mask;
};

bool SameTurn(const Transform* t, Vector3 euler) {
    return t->rotation() == Quaternion::Euler(euler);
}

} // namespace

TEST_F(SpriteMaskTest, ChangingTheModeTurnsTheMaskOntoItsPlaneKeepingItsTurnWithin) {
    Step();
    struct Case {
        Vector3 from;
        int oldMode, newMode;
        bool flipped;
        Vector3 to;
    };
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
    EXPECT_NEAR(material->GetFloat("_MaskRotation"), 0.5236f, 1e-4f);
    // The offset (−2, −1) turned by −30 degrees, around the texture's middle.
    const Vector2 offset = material->GetTextureOffset("_MaskTex");
    EXPECT_NEAR(offset.x, 0.5f - std::sqrt(3.0f) - 0.5f, 1e-4f);
    EXPECT_NEAR(offset.y, 0.5f + 1.0f - std::sqrt(3.0f) * 0.5f, 1e-4f);
    EXPECT_EQ(material->GetTextureScale("_MaskTex"), Vector2(1, 1));
    EXPECT_FALSE(mask->GetComponent<SpriteRenderer>()->enabled()) << "the mask itself is not drawn";
}

TEST_F(SpriteMaskTest, OnlyARotationErrorOfMoreThanAHundredthOfADegreeIsCorrected) {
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
    plain->SetTextureOffset("_MaskTex", {7, 7});
    Step();
    EXPECT_EQ(mask->MaskedMaterials().size(), 2u);
    EXPECT_EQ(plain->GetTextureOffset("_MaskTex"), Vector2(7, 7));
    mask->SetShaderValue(0.25f);
    EXPECT_FLOAT_EQ(plain->GetFloat("_MaskValue"), 0.25f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_MaskValue"), 0.25f);
    mask->SetShaderToggle1(true);
    EXPECT_FLOAT_EQ(shared->GetFloat("_MaskToggle1"), 1.0f);
    EXPECT_TRUE(shared->IsKeywordEnabled("_MASKTOGGLE1_ON"));
    EXPECT_FALSE(plain->IsKeywordEnabled("_MASKTOGGLE1_ON"));
    mask->SetMode(0);
    EXPECT_TRUE(shared->IsKeywordEnabled("MASK_PLANE_ZY"));
    EXPECT_FALSE(shared->IsKeywordEnabled("MASK_PLANE_XY"));
    EXPECT_FLOAT_EQ(shared->GetFloat("_MaskMode"), 0.0f);
}

TEST_F(SpriteMaskTest, AShaderPosingUnderAMaskShadersNameIsDroppedAndTheOtherStillMasks) {
    auto impostor = Sprite(std::make_shared<Shader>("Game/SpriteMaskA", std::vector<ShaderProperty>{}));
    auto genuine = Sprite(shaderB);
    Mask()->SetPosition({1, 0, 0});
    Step();
    EXPECT_EQ(mask->ShaderA, nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(genuine->GetTextureOffset("_MaskTex"), Vector2(-0.5f, 0.5f));
    EXPECT_EQ(impostor->GetTextureOffset("_MaskTex"), Vector2(0, 0));
}

TEST(SpriteMaskQuadTest, TheQuadIsTwoTrianglesFacingTheCamera) {
    Mesh mesh;
    SpriteMask::BuildQuad(mesh, -1, 1, -2, 2);
    EXPECT_EQ(mesh.vertices()[3], Vector3(1, 2, 0));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(mesh.normals()[0], Vector3(0, 0, -1));
    EXPECT_EQ(mesh.uv()[1], Vector2(1, 0));
}
