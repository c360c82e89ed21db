// The radial light as a component: its cone and range tests, its outline among obstructors, the
// kit's lists, and how it looks in a screenshot.
#include "tests/support/TestWorld.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/sdl/Screenshots.h"
#include "kits/lights/LightObstructor.h"
#include "kits/lights/LightSystem.h"
#include "kits/lights/RadialLight.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine;
using lights::LightObstructor;
using lights::LightSystem;
using lights::RadialLight;

namespace {

// Each test builds its scene in code: Light and Box make one game object apiece and hand back the
// component under test, and the object is reached through that component. Outline and picture are
// read after a Step; cone, range, rectangle and colour are checked straight after the setters.
class RadialLightTest : public gloamwick::testing::TestWorld {
  protected:
    // The turn is in degrees about z and adds to the light's own downward facing, so 180 makes it
    // face up.
    RadialLight* Light(Vector3 at, float cone, float radius, float turn = 0.0f) {
        auto* light = Make("cone")->AddComponent<RadialLight>();
        light->transform()->SetPosition(at);
        light->transform()->SetEulerAngles({0, 0, turn});
        light->SetConeAngle(cone);
        light->SetRadius(radius);
        return light;
    }
    // Returns the obstructor rather than the object, so a test can switch off the blocking alone;
    // the collider, which gives the wall its size, stays as it was.
    LightObstructor* Box(Vector3 at, Vector2 size) {
        GameObject* wall = Make("wall");
        wall->transform()->SetPosition(at);
        wall->AddComponent<BoxCollider2D>()->SetSize(size);
        return wall->AddComponent<LightObstructor>();
    }
    // Compares addresses only, so it can also be asked about a light that has just been disabled.
    static bool Listed(const RadialLight* light) {
        const auto& list = LightSystem::Lights();
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == light; });
    }
};

} // namespace

TEST_F(RadialLightTest, TheConeFacesDownUnturnedAndItsBordersAndRimAreOutside) {
    auto* light = Light({0, 0, 0}, 90.0f, 2.0f);
    struct Case {
        float cone, turn, angle;
        bool inside;
    };
    // The 360 rows fix a special case: 90 is exactly 180 degrees from the facing, which the strict
    // border rule would reject, but a full circle has no border. At 359.9 the half cone is 179.95,
    // so the same angle falls outside.
    const Case cases[] = {
        {90, 0, 270, true},     {90, 0, 0, false},    {90, 0, 225, false},  {90, 0, 225.1f, true},
        {90, 0, 315, false},    {90, 90, 0, true},    {90, 90, 270, false}, {360, 0, 90, true},
        {359.9f, 0, 90, false}, {359.9f, 0, 0, true}, {90, -90, 180, true},
    };
    // One light serves every row, so each row sets both cone and turn and nothing carries over
    // from the row before.
    for (const Case& c : cases) {
        light->SetConeAngle(c.cone);
        light->transform()->SetEulerAngles({0, 0, c.turn});
        EXPECT_EQ(light->IsAngleInCone(c.angle), c.inside)
            << c.cone << " turned " << c.turn << " at " << c.angle;
    }
    // The last row left the light facing 180 degrees, so this point lies outside the cone and is
    // still in range: the range test looks at distance alone.
    EXPECT_TRUE(light->IsInRange({0, -1.99f}));
    EXPECT_FALSE(light->IsInRange({0, -2}));
    // Both coordinates are below the radius of 2, but the distance is about 2.12. The range is a
    // circle, not a square.
    EXPECT_FALSE(light->IsInRange({1.5f, 1.5f}));
}

TEST_F(RadialLightTest, SettingTheRadiusScalesTheLightAndItsRectangleFollows) {
    auto* light = Light({1, 2, 0}, 90.0f, 3.0f);
    EXPECT_EQ(light->transform()->localScale(), Vector3(3, 3, 3));
    // The cone's box: from its apex down to the rim, as wide as its two borders reach.
    const Rect cone = light->worldBounds();
    // The half cone is 45 degrees, whose sine is the root of 0.5, so the borders end about 2.12 to
    // either side of x = 1.
    EXPECT_NEAR(cone.xMin(), 1.0f - 3.0f * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(cone.xMax(), 1.0f + 3.0f * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(cone.yMin(), -1.0f, 1e-5f);
    EXPECT_NEAR(cone.yMax(), 2.0f, 1e-5f);
    // No frame passes between the setter and the next read, so the rectangle has to follow the
    // cone at once. The full circle spans 1 ± 3 by 2 ± 3.
    light->SetConeAngle(360.0f);
    const Rect full = light->worldBounds();
    EXPECT_FLOAT_EQ(full.xMin(), -2.0f);
    EXPECT_FLOAT_EQ(full.yMax(), 5.0f);
}

// The outline in the light's own space: the apex, then the rim cut by the wall's near side.
TEST_F(RadialLightTest, TheOutlineIsCutByObstructorsInReachAndRedoneWhenTheyChange) {
    auto* light = Light({0, 0, 0}, 90.0f, 10.0f, 180.0f); // facing up
    auto* wall = Box({0, 5, 0}, {2, 2});
    Step();
    const auto& points = light->edgePoints();
    ASSERT_GT(points.size(), 3u);
    EXPECT_EQ(points.front(), Vector3(0, 0, 0));
    // Finds the rim point closest to the apex, in world units. The loop starts at 1 because point
    // 0 is the apex itself and would always give 0; the points are in the light's scaled space, so
    // a length of 0.4 times the radius of 10 is 4.
    auto nearest = [&] {
        float best = 1e9f;
        for (std::size_t i = 1; i < light->edgePoints().size(); ++i)
            best = std::min(best, light->edgePoints()[i].magnitude() * 10.0f);
        return best;
    };
    // The wall is 2 high and centred on y = 5, so its near side is at 4. A ray leaning by an angle
    // t meets that side at 4 / cos t, and the tolerance leaves room for a few degrees of lean.
    EXPECT_NEAR(nearest(), 4.0f, 0.01f); // straight up to the wall

    wall->transform()->SetPosition({0, 7, 0});
    Step();
    EXPECT_NEAR(nearest(), 6.0f, 0.01f);
    // With nothing in the way, the nearest rim point is the full radius away.
    wall->SetEnabled(false);
    Step();
    EXPECT_NEAR(nearest(), 10.0f, 1e-3f);
    // Enabled again first, so that what removes the wall from the outline is its destruction and
    // not the earlier switch.
    wall->SetEnabled(true);
    Object::Destroy(wall->gameObject());
    Step(2);
    EXPECT_NEAR(nearest(), 10.0f, 1e-3f);
}

TEST_F(RadialLightTest, ALightIsListedWhileEnabledAndItsColourShowsAtOnce) {
    auto* light = Light({0, 0, 0}, 360.0f, 1.0f);
    Step();
    EXPECT_TRUE(Listed(light));
    // No Step follows: the new colour must already be in the mesh when it is read. The first
    // vertex is the centre and the last lies on the rim.
    light->SetLightColor(Color(1, 0, 0, 0.5f));
    const auto& colours = light->GetComponent<MeshFilter>()->sharedMesh()->colors();
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front(), Color(1, 0, 0, 0.5f * RadialLight::kCentreAlpha));
    EXPECT_FLOAT_EQ(colours.back().a, 0.0f); // faded out at the rim
    // Leaving the list is immediate too; waiting a frame here would hide a late removal.
    light->SetEnabled(false);
    EXPECT_FALSE(Listed(light));
}

TEST_F(RadialLightTest, TheCameraRectangleIsItsViewGrownByTheMargin) {
    // 80 by 60 is an aspect of 4:3, so a half height of 3 gives a half width of 4. Around (1, 2)
    // the view runs from -3 to 5 across and from -1 to 5 up.
    Screen::SetResolution(80, 60);
    auto* camera = Make("camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({1, 2, -10});
    camera->SetOrthographicSize(3.0f);
    const Rect plain = LightSystem::CameraWorldRect(*camera, 0.0f);
    EXPECT_FLOAT_EQ(plain.xMin(), -3.0f);
    EXPECT_FLOAT_EQ(plain.yMax(), 5.0f);
    const Rect grown = LightSystem::CameraWorldRect(*camera);
    EXPECT_FLOAT_EQ(grown.xMax(), 5.0f + LightSystem::kCameraMargin);
    // The resolution is set on Screen and not on an object of this test, so it is put back by
    // hand.
    Screen::SetResolution(1024, 768);
}

// A blue cone from above a grey floor with a wall in it: lit in front of the wall, the floor's own
// grey in the wall's shadow and outside the cone. The picture stays in the test's build folder.
TEST_F(RadialLightTest, AScreenshotShowsTheConeWithTheWallsShadow) {
    Screen::SetResolution(320, 240);
    auto* camera = Make("Main Camera")->AddComponent<Camera>();
    camera->gameObject()->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->SetOrthographicSize(6.0f); // 20 pixels to a unit
    // Grey 51, unlike the floor's 90, so a floor that failed to draw could not pass for an unlit
    // one.
    camera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1));
    auto floorTexture = std::make_shared<Texture2D>(2, 2);
    floorTexture->SetPixels32(std::vector<Color32>(4, Color32(90, 90, 90, 255)));
    floorTexture->Apply();
    auto* floor = Make("floor")->AddComponent<SpriteRenderer>();
    // Two pixels at 0.125 pixels to a unit make 16 units, enough to cover the whole 16 × 12 view.
    floor->SetSprite(Sprite::Create(floorTexture, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f), 0.125f)); // 16 × 16
    auto wallTexture = std::make_shared<Texture2D>(2, 1);
    wallTexture->SetPixels32(std::vector<Color32>(2, Color32(140, 70, 30, 255)));
    wallTexture->Apply();
    // The wall's sprite also drops a shadow of its own, down and to the right.
    auto* wall = Box({1, 0, 0}, {2, 1})->gameObject()->AddComponent<SpriteRenderer>();
    wall->SetSprite(
        Sprite::Create(wallTexture, Rect(0, 0, 2, 1), Vector2(0.5f, 0.5f), 1.0f)); // as its collider
    auto shadowed = std::make_shared<Material>(Shader::Find("Sprites/Shadowed"));
    shadowed->SetFloat("_ShadowOffsetX", 0.3f);
    shadowed->SetFloat("_ShadowOffsetY", -0.3f);
    wall->SetSharedMaterial(shadowed);
    Light({0, 4, 0}, 70.0f, 9.0f)->SetLightColor(Color(0.3f, 0.5f, 1, 1)); // facing down

    Step();
    const std::filesystem::path file = std::filesystem::current_path() / "lit_cone_with_shadow.png";
    ASSERT_TRUE(Screenshots::Capture(file.string()));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses round the first argument are needed: without them the line would
    // declare a function instead of a vector.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(bytes));
    // World (x, y) is pixel (160 + 20x, 120 − 20y), counted from the top.
    auto at = [&](float x, float y) {
        return picture.GetPixel(static_cast<int>(160 + 20 * x),
                                picture.height() - 1 - static_cast<int>(120 - 20 * y));
    };
    // The shadow point's ray from (0, 4) meets the wall's top, y = 0.5, at x = 0.95, inside its
    // span of 0 to 2. The outside point is 7.4 units off, within the radius of 9, but 48 degrees
    // from straight down where the half cone is 35, so only the cone keeps it dark.
    const Color32 lit = at(0, 1.5f), shadow = at(1.5f, -1.5f), outside = at(-5.5f, -1.0f);
    EXPECT_GT(lit.b, 120) << "in front of the wall";
    EXPECT_GT(lit.b, lit.r + 30);
    EXPECT_EQ(shadow, Color32(90, 90, 90, 255)) << "behind the wall";
    EXPECT_EQ(outside, Color32(90, 90, 90, 255)) << "beside the cone";
    // The mirror image of the shadow point, at the same angle and distance from the light, so the
    // wall alone explains the difference.
    EXPECT_GT(Color32(at(-1.5f, -1.5f)).b, 100) << "beside the wall's shadow";
    // The sprite's shadow covers x 0.3 to 2.3 and y -0.8 to 0.2, so this point is just right of
    // the wall and inside it. The wall also blocks the light here, so no blue is mixed in and red
    // equals blue.
    const Color32 dropped = at(2.15f, -0.45f); // half-dark floor
    EXPECT_NEAR(dropped.r, 45, 2) << "the wall sprite's own shadow";
    EXPECT_EQ(dropped.r, dropped.b);
    Screen::SetResolution(1024, 768);
}
