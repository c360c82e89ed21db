// The camera button's overview in the test room: the press freezes the player and hides the touch
// controls, both cameras fly to the middle of the room's camera bounds and zoom out to frame them on
// unscaled time, and the release flies back, gives the controls back and books the minutes held.
#include "engine/rendering/Camera.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/gameplay/camera/CameraKit.h"
#include "game/gameplay/player/CameraTransition.h"
#include "game/gameplay/player/HideExitMarker.h"
#include "kits/camera/CameraBounds.h"
#include "kits/input/TouchStickControl.h"
#include "tests/integration/PlayerRoom.h"

namespace gloamwick::testing {
namespace {

struct Flights {
    int in = 0;
    int out = 0;
    static Flights& Get() {
        static Flights flights;
        return flights;
    }
    static void In() { ++Get().in; }
    static void Out() { ++Get().out; }
};

class CameraOverview : public PlayerTestRoom {
  protected:
    CameraOverview() {
        Step(1);
        levels().Progress = std::make_unique<ProgressRecord>();
        Flights::Get() = {};
        GameEvents::add_CameraTransitionIn(&Flights::In);
        GameEvents::add_CameraTransitionOut(&Flights::Out);
        StandAt(Vector2(2, -1));
        Step(60); // the camera settles on him
    }
    LevelManager& levels() { return *engine::Object::FindObjectOfType<LevelManager>(); }
    CameraTransition& Overview() { return *Player().GetComponent<CameraTransition>(); }
    engine::Camera& Main() { return *engine::Camera::main(); }
    Vector2 MainAt() {
        const engine::Vector3 p = Main().transform()->position();
        return {p.x, p.y};
    }
    void Hold(bool held) {
        input_->Trigger(engine::GamepadAxis::LeftTrigger, held ? 1.0f : 0.0f);
        Step(1);
    }
};

TEST_F(CameraOverview, TheFlightOutFramesTheBoundsAndTheFlightBackReturnsTheControlsAndBooksTheMinutes) {
    CameraKit& kit = *CameraKit::get_Instance();
    ASSERT_NEAR(MainAt().x, 2.0f, 0.05f) << "the camera follows the player";
    const Vector2 before = MainAt();
    engine::Camera& flying = *Overview().TransitionCamera;
    EXPECT_FALSE(flying.enabled());

    engine::Time::SetTimeScale(0.0f); // the flight runs on unscaled time
    Hold(true);
    EXPECT_TRUE(Motor().IsStopped());
    EXPECT_TRUE(Motor().MarkerLink->Held);
    EXPECT_FALSE(Controls().Stick->enabled()) << "the touch controls are hidden";
    EXPECT_FALSE(kit.enabled());
    EXPECT_TRUE(flying.enabled());
    Step(40);
    EXPECT_EQ(Flights::Get().in, 0);
    Step(4); // 0.7 s
    EXPECT_EQ(Flights::Get().in, 1);
    // The room's bounds are 16 × 12 round the origin; a 4:3 screen frames their width.
    EXPECT_TRUE(Near(MainAt(), Vector2(0, 0), 0.001f));
    EXPECT_NEAR(Main().orthographicSize(), 16.0f / (4.0f / 3.0f) * 0.5f, 0.001f);
    EXPECT_NEAR(flying.orthographicSize(), Main().orthographicSize(), 0.001f);
    engine::Time::SetTimeScale(1.0f);

    Step(60);
    Hold(false);
    EXPECT_FALSE(Overview().IsPerforming()) << "let go at once, before the flight back ends";
    EXPECT_TRUE(Motor().IsStopped());
    // Game time: the stopped clock of the flight out counts nothing, the 61 frames after it do.
    EXPECT_NEAR(levels().Progress->CameraMinutes, 61.0f / 60.0f / 60.0f, 0.0005f);
    Step(44);
    EXPECT_EQ(Flights::Get().out, 1);
    EXPECT_TRUE(Near(MainAt(), before, 0.001f));
    EXPECT_NEAR(Main().orthographicSize(), 4.5f, 0.001f);
    EXPECT_FALSE(Motor().IsStopped());
    EXPECT_TRUE(kit.enabled());
    EXPECT_FALSE(flying.enabled());
    Step(2);
    EXPECT_TRUE(Controls().Stick->enabled()) << "the controls are back";
}

TEST_F(CameraOverview, ALetGoMidFlightFliesBackWithoutTheOverviewAndAPressOnTheWayBackKeepsTheFirstPlace) {
    const Vector2 before = MainAt();
    Hold(true);
    Step(20);
    Hold(false);
    Step(10);
    Hold(true); // again, on the way back
    Step(50);
    EXPECT_EQ(Flights::Get().in, 1);
    EXPECT_EQ(Flights::Get().out, 0) << "the first flight back was cut short";
    Hold(false);
    Step(50);
    EXPECT_EQ(Flights::Get().out, 1);
    EXPECT_TRUE(Near(MainAt(), before, 0.001f)) << "back where it was before the first press";
}

TEST_F(CameraOverview, LettingGoWhileHiddenLeavesHimStoppedUntilTheHidingEnds) {
    Hold(true);
    Step(50);
    PlayerController::SetHidden(true);
    Hold(false);
    Step(50);
    EXPECT_EQ(Flights::Get().out, 1);
    EXPECT_TRUE(Motor().IsStopped());
    EXPECT_FALSE(Motor().MarkerLink->Held) << "the end of the hiding frees him";
    PlayerController::SetHidden(false);
}

TEST_F(CameraOverview, AResetRequestBringsTheCameraBackAtOnce) {
    const Vector2 before = MainAt();
    Hold(true);
    Step(20);
    GameEvents::RaiseResetRequested(false);
    Step(1);
    EXPECT_EQ(Flights::Get().out, 1);
    EXPECT_TRUE(Near(MainAt(), before, 0.001f));
    EXPECT_NEAR(Main().orthographicSize(), 4.5f, 0.001f);
    EXPECT_TRUE(CameraKit::get_Instance()->enabled());
}

TEST(CameraOverviewSize, TheWidthFillsScreensNarrowerThanTwoToOneAndTheHeightTheOthers) {
    EXPECT_FLOAT_EQ(CameraTransition::FramingSize(40, 20, 4.0f / 3.0f), 15.0f);
    EXPECT_FLOAT_EQ(CameraTransition::FramingSize(40, 20, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(CameraTransition::FramingSize(40, -20, 2.5f), 10.0f);
}

} // namespace
} // namespace gloamwick::testing
