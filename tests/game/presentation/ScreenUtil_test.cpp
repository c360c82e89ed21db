// The screen helpers against a main camera, and the camera that follows its size.
#include "tests/support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/math/Random.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "game/gameplay/motion/MathUtil.h"
#include "game/presentation/CameraSizeFollower.h"
#include "game/presentation/ScreenUtil.h"

#include <cmath>

namespace gloamwick {
namespace {

using engine::Vector2;
using engine::Vector3;

// Checks the screen helpers by placing points at known distances from the edges of one fixed view.
// The orthographic size is half the height of the view, so 600 pixels cover 6 units, and the view
// reaches from −4 to 4 across and from −3 to 3 upwards. Tests that need another scale change the
// screen or the camera first and derive their numbers from that.
class ScreenUtilTest : public testing::TestWorld {
  protected:
    ScreenUtilTest() {
        engine::Screen::SetResolution(800, 600);
        engine::GameObject* go = Make("main camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        main = go->AddComponent<engine::Camera>();
        main->SetOrthographicSize(3.0f); // 100 pixels a unit
    }
    engine::Camera* main = nullptr;
};

TEST_F(ScreenUtilTest, ChanceCountsFractionsOfAPercent) {
    // A fixed seed gives the same draws in every run, so the measured shares cannot fail by
    // chance.
    engine::Random::InitState(11);
    int half = 0, nearlyAll = 0;
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        half += ScreenUtil::Chance(0.5f) ? 1 : 0;
        nearlyAll += ScreenUtil::Chance(99.5f) ? 1 : 0;
    }
    // Half a percent is a share of 0.005. Over 200000 draws the standard deviation is about
    // 0.00016, so the tolerance is some six times that, yet narrow enough to catch a chance cut to
    // whole percents, which would give 0 or 0.01.
    EXPECT_NEAR(half / static_cast<double>(kDraws), 0.005, 0.001);
    EXPECT_NEAR(nearlyAll / static_cast<double>(kDraws), 0.995, 0.001);
    EXPECT_TRUE(ScreenUtil::Chance(100.0f));
    EXPECT_TRUE(ScreenUtil::Chance(250.0f));
    EXPECT_FALSE(ScreenUtil::Chance(0.0f));
    EXPECT_FALSE(ScreenUtil::Chance(-3.0f));
}

TEST_F(ScreenUtilTest, SnapToPixelRoundsHalvesToTheEvenPixel) {
    // One pixel a unit on a square screen of powers of two: screen x = world x + 512, exactly.
    engine::Screen::SetResolution(1024, 1024);
    // Half the height is 512 units, so 1024 units cover 1024 pixels.
    main->SetOrthographicSize(512.0f);
    // Both halves are needed: rounding up would give 11 and 12, rounding down 10 and 11, and only
    // rounding to even gives 10 and 12.
    const Vector3 a = ScreenUtil::SnapToPixel({10.5f - 512.0f, 0.0f, 0.0f});
    const Vector3 b = ScreenUtil::SnapToPixel({11.5f - 512.0f, 0.0f, 0.0f});
    EXPECT_NEAR(main->WorldToScreenPoint(a).x, 10.0f, 1e-3f);
    EXPECT_NEAR(main->WorldToScreenPoint(b).x, 12.0f, 1e-3f);
    EXPECT_NEAR(a.z, 0.0f, 1e-4f);
}

TEST_F(ScreenUtilTest, IsOnScreenCountsTheMargin) {
    const Vector2 justLeft(-4.1f, 0.0f); // 10 pixels left of the screen
    // The margin is in world units: the point lies 0.1 outside the left edge at −4, so 0.05 does
    // not reach it and 0.2 does. The last point is 0.5 above the top edge, beyond its margin of
    // 0.1.
    EXPECT_FALSE(ScreenUtil::IsOnScreen(main, justLeft, 0.05f));
    EXPECT_TRUE(ScreenUtil::IsOnScreen(main, justLeft, 0.2f));
    EXPECT_TRUE(ScreenUtil::IsOnScreen(main, {0, 0}, 0.0f));
    EXPECT_FALSE(ScreenUtil::IsOnScreen(main, {0, 3.5f}, 0.1f));
}

TEST_F(ScreenUtilTest, SmallHelpers) {
    // The corners (5, 1) and (2, 4) come with the larger x first; the rectangle still starts at
    // the smaller x and has a positive width.
    const engine::Rect r = ScreenUtil::RectFromPoints(5, 1, 2, 4);
    EXPECT_EQ(r.x, 2.0f);
    EXPECT_EQ(r.y, 1.0f);
    EXPECT_EQ(r.width, 3.0f);
    EXPECT_EQ(r.height, 3.0f);
    EXPECT_EQ(ScreenUtil::CameraWorldSize(main), Vector2(3.0f * 800.0f / 600.0f * 2.0f, 6.0f));
    // Pixel 500 is 100 to the right of the middle, which is 1 unit. The result lies at z 0
    // although the camera stands at z −10.
    const Vector3 flat = ScreenUtil::ScreenToWorldFlat(500, 300);
    EXPECT_NEAR(flat.x, 1.0f, 1e-4f);
    EXPECT_EQ(flat.z, 0.0f);
    EXPECT_EQ(MathUtil::ToVector2(1.5f, -2.0f), Vector2(1.5f, -2.0f));

    engine::GameObject* sprite = Make("sprite");
    // The flip is a half turn about the y axis, not a negative scale.
    ScreenUtil::FlipY(sprite->transform());
    EXPECT_NEAR(sprite->transform()->localEulerAngles().y, 180.0f, 1e-3f);

    sprite->SetLayer(31);
    EXPECT_TRUE(ScreenUtil::IsInLayerMask(sprite, -1)); // layer 31 is the sign bit
    // This mask has bits 0 to 30 set, so layer 31 is the single one it leaves out.
    EXPECT_FALSE(ScreenUtil::IsInLayerMask(sprite, 0x7fffffff));
    sprite->SetLayer(3);
    EXPECT_TRUE(ScreenUtil::IsInLayerMask(sprite, 1 << 3));
}

TEST_F(ScreenUtilTest, CameraSizeFollowerCopiesOnlyOnChange) {
    engine::GameObject* go = Make("overlay camera", main->transform());
    // The offset from the parent camera is there to be cleared: the first step puts the follower
    // exactly onto the main camera.
    go->transform()->SetLocalPosition({1, 2, 3});
    auto* own = go->AddComponent<engine::Camera>();
    auto* follower = go->AddComponent<CameraSizeFollower>();
    Step();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(own->orthographicSize(), 3.0f);
    // The test never assigned this camera, so the follower found it by itself.
    EXPECT_EQ(follower->MainCamera.get(), main);

    own->SetOrthographicSize(9.0f); // nothing changed on the main camera or the screen: left alone
    Step();
    EXPECT_EQ(own->orthographicSize(), 9.0f);
    // The sizes go 4, 5, 6, so a follower that copied just the first change would fail. The main
    // camera is left at 6, which the last part relies on.
    for (int i = 1; i <= 3; ++i) {
        main->SetOrthographicSize(3.0f + static_cast<float>(i));
        Step();
        EXPECT_EQ(own->orthographicSize(), 3.0f + static_cast<float>(i));
    }
    own->SetOrthographicSize(9.0f);
    // Only the width changes and the main camera keeps its size of 6. The copy that replaces the 9
    // is therefore due to the screen alone.
    engine::Screen::SetResolution(1024, 600);
    Step();
    EXPECT_EQ(own->orthographicSize(), 6.0f);
    EXPECT_EQ(follower->ScreenWidth, 1024);
}

} // namespace
} // namespace gloamwick
