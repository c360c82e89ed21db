// The frame's draw lists: who is drawn, in which order, through which camera.
#include "tests/support/TestWorld.h"

#include "engine/ProjectSettings.h"
#include "engine/content/AssetFile.h"
#include "engine/content/ContentException.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MaterialLoader.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"

using namespace engine;

namespace {

// Each test starts with one tagged camera and no renderers; tests add sprites through Sprite() and
// read back the drawing order through Order().
class DrawListTest : public gloamwick::testing::TestWorld {
  protected:
    DrawListTest() {
        // The position in this list decides what is drawn first, so "Floor" lies beneath
        // "Default". "Characters" stands at index 2, the ID that a later test expects.
        ProjectSettings::SetSortingLayers({"Floor", "Default", "Characters"});
        // The 4:3 shape matters: an orthographic size of 3 then shows 8 × 6 units, and 1.5 shows 4
        // × 3.
        Screen::SetResolution(400, 300);
        camera = Make("Main Camera")->AddComponent<Camera>();
        camera->gameObject()->SetTag("MainCamera");
        // Ten units in front of the z = 0 plane, so a sprite there has depth 10 and a larger z
        // means farther away.
        camera->transform()->SetPosition({0, 0, -10});
        texture = std::make_shared<Texture2D>(4, 4);
        sprite = Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 4.0f); // 1 × 1 units
    }
    // Sorting layers and resolution are static and outlive the fixture, so they are put back for
    // the tests that follow.
    ~DrawListTest() override {
        ProjectSettings::Reset();
        Screen::SetResolution(1024, 768);
    }

    // Sprites share one position in x and y and one picture, so that layer, order, z and creation
    // are all that can decide the sorting.
    SpriteRenderer* Sprite(const char* name, const char* layer, int order, float z = 0.0f) {
        auto* r = Make(name)->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        r->transform()->SetPosition({0, 0, z});
        return r;
    }
    // Builds a new list for the fixture's camera on every call and reduces it to names. An object
    // with several items would appear several times, which the mesh test relies on.
    std::vector<std::string> Order() {
        DrawList list;
        RenderSystem::BuildDrawList(*camera, list);
        std::vector<std::string> names;
        for (const DrawItem& item : list.items)
            names.push_back(item.renderer->gameObject()->name());
        return names;
    }

    Camera* camera = nullptr;
    std::shared_ptr<Texture2D> texture;
    // The type is qualified because the method Sprite() hides its name within this class.
    // Sprite::Create still works unqualified, since the lookup of a name before :: ignores
    // functions.
    std::shared_ptr<engine::Sprite> sprite;
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, ItemsAreSortedByLayerOrderDepthAndCreation) {
    // Made first with the lowest order and still expected last: the layer outranks both.
    Sprite("hero", "Characters", 0);
    // The highest order of all, yet drawn first, because "Floor" comes before the other layers.
    Sprite("rug", "Floor", 5);
    Sprite("table", "Default", 2);
    Sprite("cup", "Default", 3, 1.0f);
    Sprite("far", "Default", 3, 5.0f);  // same order, farther away: drawn first
    Sprite("twin", "Default", 3, 1.0f); // same everything: creation decides
    EXPECT_EQ(Order(), (Names{"rug", "table", "far", "cup", "twin", "hero"}));
}

TEST_F(DrawListTest, OnlyEnabledRenderersOnActiveObjectsInTheCullingMaskAreDrawn) {
    Sprite("shown", "Default", 0);
    Sprite("off", "Default", 0)->SetEnabled(false);
    Sprite("hidden", "Default", 0)->gameObject()->SetActive(false);
    // Enabled and active, so the culling mask alone has to keep it out.
    Sprite("ui", "Default", 0)->gameObject()->SetLayer(5);
    // Switched off and on again, it must return to the list.
    auto* back = Sprite("back", "Default", 0);
    back->SetEnabled(false);
    back->SetEnabled(true);
    // Clears bit 5 and leaves every other layer visible.
    camera->SetCullingMask(~(1 << 5));
    EXPECT_EQ(Order(), (Names{"shown", "back"}));
    // The tag set in the fixture is what makes this camera the main one.
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(DrawListTest, AnUnknownSortingLayerIsRefusedAndReported) {
    auto* r = Sprite("hero", "Characters", 0);
    // "Ceiling" is not in the fixture's list. The renderer must keep its old layer, name and ID
    // alike, and leave a message in the log.
    r->SetSortingLayerName("Ceiling");
    EXPECT_EQ(r->sortingLayerName(), "Characters");
    EXPECT_EQ(r->sortingLayerID(), 2);
    EXPECT_TRUE(log.Contains("no sorting layer \"Ceiling\""));
}

TEST_F(DrawListTest, SpriteQuadsAndBoundsFollowTheTransformAndFlips) {
    auto* r = Sprite("hero", "Default", 0);
    r->transform()->SetPosition({2, 1, 0});
    // The sprite is 1 × 1 with its pivot in the middle, so scaled to 2 × 1 at (2, 1) it covers x =
    // 1 to 3 and y = 0.5 to 1.5.
    r->transform()->SetLocalScale({2, 1, 1});
    r->SetColor(Color(1, 0, 0, 0.5f));
    DrawList list;
    RenderSystem::BuildDrawList(*camera, list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    // Corner 0 is the lower left and corner 2 the one diagonally opposite, so these two fix the
    // whole quad.
    EXPECT_EQ(item.corners[0], Vector3(1, 0.5f, 0));
    EXPECT_EQ(item.corners[2], Vector3(3, 1.5f, 0));
    EXPECT_EQ(item.texture, texture.get());
    EXPECT_EQ(item.color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(r->bounds().center(), Vector3(2, 1, 0));
    EXPECT_EQ(r->bounds().size(), Vector3(2, 1, 0));
    // A pivot at the left edge: flipping mirrors the picture (and its box) about the pivot.
    r->SetSprite(Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(0, 0.5f), 4.0f));
    r->transform()->SetLocalScale({1, 1, 1});
    // Unflipped, the box would reach from the pivot at x = 2 to 3. Mirrored it covers 1 to 2, with
    // its centre at 1.5.
    r->SetFlipX(true);
    EXPECT_EQ(r->bounds().center(), Vector3(1.5f, 1, 0));
}

TEST_F(DrawListTest, CameraPointsConvertBetweenWorldViewportAndScreen) {
    camera->SetOrthographicSize(3.0f); // 6 units high, 8 wide at 400 × 300
    // The view now covers x = 6 to 14 and y = 17 to 23, so the second and third cases are its
    // lower left and upper right corners.
    camera->transform()->SetPosition({10, 20, -10});
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    // The viewport's z is the depth from the camera: world z = 5 seen from −10 gives 15. In the
    // last case x = 12 lies (12 − 6) / 8 = 0.75 of the way across.
    for (const Case& c : {Case{{10, 20, 0}, {0.5f, 0.5f, 10}}, Case{{6, 17, 0}, {0, 0, 10}},
                          Case{{14, 23, 5}, {1, 1, 15}}, Case{{12, 20, 0}, {0.75f, 0.5f, 10}}}) {
        EXPECT_EQ(camera->WorldToViewportPoint(c.world), c.viewport) << c.world.ToString();
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_EQ(screen, Vector3(c.viewport.x * 400, c.viewport.y * 300, c.viewport.z));
        // The way back works because the screen point keeps the depth in z; without it the world z
        // could not be recovered.
        EXPECT_EQ(camera->ScreenToWorldPoint(screen), c.world);
    }
    // A camera turned a quarter: the world's +x is the screen's down.
    camera->transform()->SetEulerAngles({0, 0, 90});
    // Three units along +x is half the view's height, so the point lands on the bottom edge, at
    // viewport y = 0.
    EXPECT_EQ(camera->WorldToViewportPoint({13, 20, 0}), Vector3(0.5f, 0.0f, 10));
}

TEST_F(DrawListTest, MeshesDrawOneItemPerSubmeshWithAMaterialAndLinesOneStrip) {
    auto* go = Make("quad");
    auto* filter = go->AddComponent<MeshFilter>();
    auto mesh = filter->mesh();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // Set before the triangles, so that index 1 names an existing submesh.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 3}, 1);
    mesh->SetTriangles({0, 9, 2}, 1); // out of range: refused, the old triangles stay
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{0, 2, 3}));
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    renderer->SetSharedMaterials({material}); // the second submesh has no material: not drawn
    auto* line = Make("line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    // One "quad" for two submeshes, as only the first has a material, and one "line" for all three
    // of its points.
    EXPECT_EQ(Order(), (Names{"quad", "line"}));
    EXPECT_EQ(renderer->bounds().size(), Vector3(1, 1, 0));
    EXPECT_TRUE(log.Contains("triangle index 9"));
}

// A plain TEST has no fixture behind it, so it does the suite's set-up itself and calls
// Engine::Reset before and after it makes objects.
TEST(MaterialTest, CopiesInstancesAndPropertyBlocks) {
    gloamwick::testing::TestWorld::SetUpTestSuite();
    Shader::Register("Game/Highlight", {{"_Color", ShaderPropertyType::Color, 0, Color::white()},
                                        {"_Strength", ShaderPropertyType::Float, 0.25f}});
    auto shared = std::make_shared<Material>(Shader::Find("Game/Highlight"));
    EXPECT_FLOAT_EQ(shared->GetFloat("_Strength"), 0.25f);
    EXPECT_TRUE(shared->HasProperty("_Strength"));
    EXPECT_FALSE(shared->HasProperty("_Glow"));
    // A copy takes the values along but shares none: changing its strength must leave the original
    // at the shader's default of 0.25.
    Material copy(*shared);
    copy.SetFloat("_Strength", 1.0f);
    copy.EnableKeyword("GLOW_ON");
    EXPECT_FLOAT_EQ(shared->GetFloat("_Strength"), 0.25f);
    EXPECT_TRUE(copy.IsKeywordEnabled("GLOW_ON"));

    engine::Engine::Reset();
    auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for material() gives this renderer an instance of its own, while b goes on using the
    // shared one. That is why the red set below must not show in b.
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own); // made once
    own->SetColor(Color::red());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::white());
    // A block's colour wins over the material's, for that renderer only.
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green());
    b->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    b->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::green());
    engine::Engine::Reset();

    EXPECT_THROW(Shader::LoadTable(R"([{"name": "X", "properties": [{"name": "_A", "type": "Colour"}]}])",
                                   "shaders.json"),
                 std::runtime_error);
    // The same faulty table again, this time for the message: it has to name the file and the path
    // to the bad value, here the type of the first property of the first shader.
    try {
        Shader::LoadTable(R"([{"name": "X", "properties": [{"name": "_A", "type": "Colour"}]}])",
                          "shaders.json");
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("shaders.json /0/properties/0/type"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Shader::Find("X"), nullptr); // a faulty table adds nothing

    // Relies on "Game/Highlight" still being registered after the Engine::Reset above. The file's
    // 0.75 must replace the shader's default of 0.25.
    auto loaded = MaterialLoader::Load(AssetFile("materials/glow.mat", R"({"shader": "Game/Highlight",
        "floats": [{"name": "_Strength", "value": 0.75}],
        "colors": [{"name": "_Color", "value": {"r": 1, "g": 0, "b": 0, "a": 1}}],
        "keywords": ["GLOW_ON"]})"));
    EXPECT_FLOAT_EQ(loaded->GetFloat("_Strength"), 0.75f);
    EXPECT_EQ(loaded->color(), Color::red());
    EXPECT_TRUE(loaded->IsKeywordEnabled("GLOW_ON"));
    try {
        MaterialLoader::Load(AssetFile("materials/bad.mat", R"({"shader": "Game/Nothing"})"));
        ADD_FAILURE() << "loaded a material without a shader";
    } catch (const ContentException& e) {
        // The error names the JSON field at fault, not just the file.
        EXPECT_EQ(e.jsonPath(), "shader");
    }
}

} // namespace

namespace {
// Goes through BuildFrame, the path of a whole frame, where Order() builds one camera's list
// directly. front() needs at least one camera; the fixture's single one supplies the list.
std::vector<std::string> FrameOrder() {
    std::vector<std::string> names;
    for (const DrawItem& item : RenderSystem::BuildFrame().front().items)
        names.push_back(item.renderer->gameObject()->name());
    return names;
}
} // namespace

// The camera sees 4 × 3 units around it (size 1.5 here); a sprite wholly beyond an edge is left out,
// one that reaches in is drawn. Frame after frame the order follows the sorting as it changes.
TEST_F(DrawListTest, SpritesOutsideTheViewAreLeftOutAndTheOrderFollowsChanges) {
    camera->SetOrthographicSize(1.5f);
    SpriteRenderer* a = Sprite("A", "Default", 3);
    SpriteRenderer* b = Sprite("B", "Default", 1);
    SpriteRenderer* c = Sprite("C", "Default", 2);
    // Centred at 2.4 and 1 unit wide, it starts at x = 1.9, inside the view's edge at 2.
    b->transform()->SetPosition({2.4f, 0, 0}); // its left half reaches in
    c->transform()->SetPosition({0, 2.1f, 0}); // wholly above the view
    EXPECT_EQ(FrameOrder(), (std::vector<std::string>{"B", "A"}));
    // The lower edge moves from 1.6 to 1.4, below the view's top at 1.5, so C comes into the
    // picture.
    c->transform()->SetPosition({0, 1.9f, 0});
    EXPECT_EQ(FrameOrder(), (std::vector<std::string>{"B", "C", "A"}));
    // Sorting orders are now A 0, C 2 and B 5, which turns round the order of A and B found
    // before.
    a->SetSortingOrder(0);
    b->SetSortingOrder(5);
    EXPECT_EQ(FrameOrder(), (std::vector<std::string>{"A", "C", "B"}));
    // Nothing has changed since the last frame, so the order must hold.
    EXPECT_EQ(FrameOrder(), (std::vector<std::string>{"A", "C", "B"}));
    // The view moves to x = 8 to 12, beyond every sprite. The frame still has its list, only
    // without items.
    camera->transform()->SetPosition({10, 0, -10});
    EXPECT_TRUE(FrameOrder().empty());
    camera->transform()->SetPosition({0, 0, -10});
    // A destroyed object must also leave an order that earlier frames have already sorted.
    Object::DestroyImmediate(c->gameObject());
    EXPECT_EQ(FrameOrder(), (std::vector<std::string>{"A", "B"}));
}
