// The outlines of the 2D lights over a camera's picture, and their shared line material.
#include "tests/support/TestWorld.h"

#include "engine/rendering/DrawCollector.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Screen.h"
#include "game/presentation/LightOutlineRenderer.h"
#include "kits/lights/LightSystem.h"
#include "kits/lights/RadialLight.h"

#include <vector>

using namespace engine;
using gloamwick::LightOutlineRenderer;

namespace {

// Checks the outline geometry, the drawing of real lights and the lifetime of the line material.
// AppendOutline fills these three lists with one quad per segment: four vertices, four colours and
// six triangle indices. The geometry tests call it directly with chosen points, while the later
// ones put components in a test world and read the collected mesh or the shared material.
struct Quads {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
};

// The mapping moves points 10 to the right, so expected positions show that they went through it:
// x = 0 with a half width of 0.5 gives edges at 9.5 and 10.5.
Quads Outline(const std::vector<Vector3>& points, float halfWidth = 0.5f) {
    Quads q;
    LightOutlineRenderer::AppendOutline(
        points, [](const Vector3& p) { return p + Vector3(10, 0, 0); }, Color::red(), halfWidth, q.vertices,
        q.colors, q.triangles);
    return q;
}

} // namespace

TEST(LightOutlineRendererTest, TheOutlineClosesThroughEveryPoint) {
    EXPECT_TRUE(Outline({}).vertices.empty());
    EXPECT_TRUE(Outline({{1, 1, 0}}).vertices.empty()) << "one point draws nothing";

    // Two points: there and back again.
    const Quads two = Outline({{0, 0, 0}, {0, 2, 0}});
    // Two segments of four vertices each. The way back runs in the opposite direction, which flips
    // d, so its first vertex lies at 10.5 and not 9.5.
    ASSERT_EQ(two.vertices.size(), 8u);
    EXPECT_EQ(two.vertices[0], Vector3(9.5f, 0, -1));  // a − d, d the segment's perpendicular
    EXPECT_EQ(two.vertices[2], Vector3(10.5f, 2, -1)); // b + d
    EXPECT_EQ(two.vertices[4], Vector3(10.5f, 2, -1)); // back from the second point

    // Three points: three segments, the last from the third point back to the first.
    const Quads three = Outline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    ASSERT_EQ(three.vertices.size(), 12u);
    ASSERT_EQ(three.triangles.size(), 18u);
    // The third segment owns vertices 8 to 11, a pair at each end. Averaging a pair cancels the
    // width and leaves the point on the line.
    const Vector3 from = (three.vertices[8] + three.vertices[9]) * 0.5f,
                  to = (three.vertices[10] + three.vertices[11]) * 0.5f;
    EXPECT_EQ(from, Vector3(12, 2, -1));
    EXPECT_EQ(to, Vector3(10, 0, -1));
    EXPECT_EQ(three.colors.size(), 12u);
}

class LightOutlineDrawTest : public gloamwick::testing::TestWorld {};

TEST_F(LightOutlineDrawTest, EveryLightIsOutlinedInOneBatchAtFortyPercentOfItsAlpha) {
    for (float x : {-3.0f, 3.0f}) {
        auto* light = Make("cone")->AddComponent<lights::RadialLight>();
        light->transform()->SetPosition({x, 0, 0});
        light->SetConeAngle(90.0f);
        light->SetRadius(2.0f);
        light->SetLightColor(Color(0, 0, 1, 0.5f));
    }
    auto* outline = Make("camera")->AddComponent<LightOutlineRenderer>();
    // The step comes before collecting so that the lights have their edge points.
    Step();
    std::vector<DrawItem> items;
    DrawCollector collector(items);
    outline->CollectDrawItems(collector);
    ASSERT_EQ(items.size(), 1u);
    const Mesh& mesh = *items[0].mesh;
    const auto& lights = lights::LightSystem::Lights();
    std::size_t points = 0;
    for (const auto& l : lights)
        points += l->edgePoints().size();
    // A closed outline has as many segments as points, so the lights' points times four gives the
    // vertex count.
    EXPECT_EQ(mesh.vertexCount(), static_cast<int>(4 * points));
    // The light's alpha of 0.5 times 0.4 gives 0.2, and its colour is kept.
    EXPECT_EQ(mesh.colors().front(), Color(0, 0, 1, 0.2f));
    // Each quad is LineWidth pixels of the screen's width wide, in world units.
    const float expectedWidth = 1.0f / static_cast<float>(Screen::width()) * 3.0f;
    EXPECT_NEAR(Vector3::Distance(mesh.vertices()[0], mesh.vertices()[1]), expectedWidth, 1e-6f);
}

TEST_F(LightOutlineDrawTest, TheLineMaterialStaysWhileAnyInstanceHoldsIt) {
    auto* first = Make("camera")->AddComponent<LightOutlineRenderer>();
    auto* second = Make("second camera")->AddComponent<LightOutlineRenderer>();
    auto material = LightOutlineRenderer::LineMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(first->sharedMaterial(), material);
    EXPECT_EQ(second->sharedMaterial(), material);
    EXPECT_EQ(material->GetInt("_DstBlend"), 10);
    const std::weak_ptr<Material> watch = material;
    // The test must drop its own strong reference, or the material would outlive both cameras and
    // the last check on it would fail.
    material.reset();

    Object::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(watch.expired()) << "one camera going leaves the other its material";
    // The pointer from lock() lasts only for this statement, so it does not keep the material
    // alive.
    EXPECT_EQ(second->sharedMaterial(), watch.lock());
    Object::DestroyImmediate(second->gameObject());
    EXPECT_TRUE(watch.expired()) << "the last one takes it along";
    // A camera made after the material went gets one again.
    auto* third = Make("camera")->AddComponent<LightOutlineRenderer>();
    EXPECT_TRUE(third->sharedMaterial());
}
