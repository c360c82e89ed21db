// The controls manager's input half: the action codes it raises from the devices, in each input
// state, and how the game's events move it between the states.
#include "engine/Time.h"
#include "game/core/SceneLoader.h"
#include "tests/game/input/ControlsWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace gloamwick::testing {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;

// Drives the controls manager with a scripted controller, one frame at a time, and compares the
// events it raises as text: "+0" is a press of code 0, "-0" its release. The fixture loads the
// level scene, runs a frame and drops what was recorded, so a test begins in gameplay input with
// an empty record. A test changes the device state first, then steps, then takes the record; an
// event left untaken turns up in the next comparison. Game events such as a closed message act at
// once, so some tests take the record right after raising one, without a frame between.
class ControlsManagerTest : public ControlsWorld {
  protected:
    ControlsManagerTest() {
        Enter(kLevel);
        Step();
        recorder->Take();
    }

    // Steps one frame and gives the events it raised.
    std::string Frame() {
        // Whatever was recorded before the step and not yet taken ends up in the result as well.
        Step();
        return recorder->Take();
    }
};

// One frame of a script. The scripted devices keep their state, so `input` holds only what changes
// since the row before, and the rows cannot be reordered or run alone.
struct FrameRow {
    const char* what;
    std::function<void(ScriptedInput&)> input;
    const char* events;
};

TEST_F(ControlsManagerTest, GameplayCodesFrameByFrameAtTimeScaleZero) {
    // With game time standing still the codes must come all the same, so the polling may not hang
    // on scaled time.
    engine::Time::SetTimeScale(0.0f);
    const FrameRow frames[] = {
        {"A down: primary and confirm", [](ScriptedInput& in) { in.Hold(GamepadButton::A); }, "+0 +6"},
        {"A held", [](ScriptedInput&) {}, ""},
        {"A up", [](ScriptedInput& in) { in.Release(GamepadButton::A); }, "-0 -6"},
        {"left trigger down", [](ScriptedInput& in) { in.Trigger(GamepadAxis::LeftTrigger, 1.0f); }, "+3"},
        {"A down under the trigger: no primary", [](ScriptedInput& in) { in.Hold(GamepadButton::A); }, "+6"},
        {"A up under the trigger", [](ScriptedInput& in) { in.Release(GamepadButton::A); }, "-6"},
        {"left trigger up", [](ScriptedInput& in) { in.Trigger(GamepadAxis::LeftTrigger, 0.0f); }, "-3"},
        {"X down", [](ScriptedInput& in) { in.Hold(GamepadButton::X); }, "+2"},
        {"X up as A goes down: primary not looked at",
         [](ScriptedInput& in) {
             // X goes up and A goes down in one frame: code 2 is released and primary is skipped,
             // so A gives only "+6". A frame later A is merely held and "+0" never comes, yet
             // letting go still raises "-0 -6". A listener can therefore get a release of code 0
             // without its press.
             in.Release(GamepadButton::X);
             in.Hold(GamepadButton::A);
         },
         "-2 +6"},
        {"both idle again: the held A is no press", [](ScriptedInput&) {}, ""},
        {"A up", [](ScriptedInput& in) { in.Release(GamepadButton::A); }, "-0 -6"},
        {"start: command", [](ScriptedInput& in) { in.Hold(GamepadButton::Start); }, "+4"},
        {"right trigger, B",
         [](ScriptedInput& in) {
             in.Release(GamepadButton::Start);
             in.Trigger(GamepadAxis::RightTrigger, 1.0f);
             in.Hold(GamepadButton::B);
         },
         "-4 +1 +7"},
    };
    for (const FrameRow& row : frames) {
        row.input(input);
        EXPECT_EQ(Frame(), row.events) << row.what;
    }
}

TEST_F(ControlsManagerTest, TheMoveDirectionRoundsEachAxisHalfToEvenBeyondTheThreshold) {
    // `counts` tells whether a move update is raised, which is separate from the rounded
    // direction. A push of 0.25 raises none; 0.2501 raises one although it rounds to 0. A push of
    // 0.5 goes to the even 0, while -0.51 goes to -1.
    struct Row {
        float x, y;
        float dx, dy;
        bool counts;
    };
    const Row rows[] = {
        {0.25f, 0.0f, 0, 0, false},  {0.2501f, 0.0f, 0, 0, true}, {0.5f, 0.9f, 0, 1, true},
        {-0.51f, 0.5f, -1, 0, true}, {0.7f, 0.7f, 1, 1, true},    {-1.0f, -1.0f, -1, -1, true},
        {0.1f, -0.2f, 0, 0, false},
    };
    for (const Row& row : rows) {
        // The recorder's counter runs on through the rows, so each row looks at the difference.
        const int before = recorder->moveUpdates;
        input.Stick(row.x, row.y);
        Step();
        // The last row follows a full push to (-1, -1), so it also shows that a stick inside the
        // threshold sets the direction back to zero and does not leave the old one standing.
        EXPECT_EQ(controls->MoveDirection, engine::Vector2(row.dx, row.dy)) << row.x << ", " << row.y;
        EXPECT_EQ(recorder->moveUpdates - before, row.counts ? 1 : 0) << row.x << ", " << row.y;
    }
    EXPECT_EQ(recorder->Take(), ""); // the input type was 1 from the start
}

TEST_F(ControlsManagerTest, TheInputTypeChangesBackToOneOnDeviceInput) {
    // Writing the field raises no event by itself, so the "type 1" below can only be the manager
    // changing it back.
    controls->InputSource = 0;
    input.Stick(0.0f, 1.0f);
    Step();
    EXPECT_EQ(recorder->Take(), "type 1");
    controls->InputSource = 0;
    input.Hold(GamepadButton::A);
    // The type change is recorded ahead of the codes raised in the same frame.
    EXPECT_EQ(Frame(), "type 1 +0 +6");
}

TEST_F(ControlsManagerTest, TheBlockFlagStopsAllPolling) {
    input.Stick(1.0f, 0.0f);
    Step();
    ASSERT_EQ(controls->MoveDirection, engine::Vector2(1, 0));
    controls->SetInputBlocked(true);
    // The direction is cleared by the call itself, before the next frame.
    EXPECT_EQ(controls->MoveDirection, engine::Vector2::zero());
    input.Hold(GamepadButton::A);
    input.Hold(GamepadButton::Start);
    EXPECT_EQ(Frame(), "");
    // The stick is still pushed to the right, so a zero here means that it is no longer read.
    EXPECT_EQ(controls->MoveDirection, engine::Vector2::zero());
    controls->SetInputBlocked(false);
    input.Release(GamepadButton::A);
    // A went down during the block and comes up after it, so its release is raised without a
    // press. Start is still down from the block and gives no late "+4".
    EXPECT_EQ(Frame(), "-0 -6");
}

TEST_F(ControlsManagerTest, ABlockingMessageForgetsWhatIsHeld) {
    input.Hold(GamepadButton::A);
    EXPECT_EQ(Frame(), "+0 +6");
    // Unlike the flag set by hand, a blocking message also clears the held state. A listener that
    // saw "+0 +6" gets no matching release for that press.
    GameEvents::RaiseBlockingMessageShown();
    EXPECT_TRUE(controls->IsInputBlocked());
    EXPECT_EQ(Frame(), "");
    GameEvents::RaiseMessageClosed();
    EXPECT_FALSE(controls->IsInputBlocked());
    input.Release(GamepadButton::A);
    EXPECT_EQ(Frame(), ""); // the held button neither presses nor releases after the reset
    input.Hold(GamepadButton::A);
    EXPECT_EQ(Frame(), "+0 +6");

    Enter(kReturnScene);
    // Blocked by hand first, so that there is a block for the message to lift.
    controls->SetInputBlocked(true);
    GameEvents::RaiseBlockingMessageShown(); // in the menus a blocking message unblocks
    EXPECT_FALSE(controls->IsInputBlocked());
}

TEST_F(ControlsManagerTest, TheRestrictedStateReportsOnlyTheCommandAfterItsDelay) {
    controls->EnterRestrictedInput();
    EXPECT_EQ(recorder->Take(), "-3");
    EXPECT_TRUE(controls->IsInputBlocked());
    GameEvents::RaiseTeleportFinished();
    // A stays down for the rest of the test, and no expected record holds code 0 or 6.
    input.Hold(GamepadButton::A);
    input.Hold(GamepadButton::Start);
    EXPECT_EQ(Frame(), ""); // a command press in the first 0.2 s is lost
    // The lost press is not made up for later: Start has to go up and down again once the delay is
    // over.
    input.Release(GamepadButton::Start);
    Step(12);
    recorder->Take();
    input.Hold(GamepadButton::Start);
    EXPECT_EQ(Frame(), "+4");

    // After a block longer than the delay the first unblocked frame already polls the command.
    input.Release(GamepadButton::Start);
    Step();
    controls->EnterRestrictedInput();
    Step(30);
    GameEvents::RaiseMessageClosed();
    recorder->Take();
    input.Hold(GamepadButton::Start);
    EXPECT_EQ(Frame(), "+4");
}

// A catch blocks the input; the reset that comes with reloading the level lets go of the block, so the
// reloaded level takes input without waiting for a message to close.
TEST_F(ControlsManagerTest, AResetAfterACatchUnblocksTheInput) {
    Enter(kLevel);
    controls->EnterRestrictedInput();
    // No conversation is running here, so the reset leads to the gameplay codes. Raised in a level
    // during a conversation, the same reset leaves the continue action in charge.
    GameEvents::RaiseResetRequested(false);
    EXPECT_FALSE(controls->IsInputBlocked());
    recorder->Take();
    input.Hold(GamepadButton::A);
    EXPECT_EQ(Frame(), "+0 +6");
}

TEST_F(ControlsManagerTest, ACompletedLevelReleasesTheTriggersAndRestricts) {
    GameEvents::RaiseLevelCompleted();
    // Both releases are raised although neither trigger was held.
    EXPECT_EQ(recorder->Take(), "-3 -1");
    input.Hold(GamepadButton::A);
    Step(20);
    EXPECT_EQ(recorder->Take(), "");
}

// `continueAction` is an index as GetAction takes it: 2 is Up, 4 Primary, 5 Secondary, 6
// LeftTrigger, 7 RightTrigger. `movingFlags` is how often the player is told that it moves.
struct DialogueRow {
    int continueAction;
    std::function<void(ScriptedInput&)> input;
    const char* events;
    int movingFlags;
};

TEST_F(ControlsManagerTest, TheDialogueStateReportsOnlyItsContinueAction) {
    // The chosen action raises code 5, and a trigger adds its own code after it: index 6 gives "+5
    // +3". With index 5 the A button does not match, so nothing is raised. For Up a stick push of
    // 0.1 is enough, although that is too small to count as movement.
    const DialogueRow rows[] = {
        {4, [](ScriptedInput& in) { in.Hold(GamepadButton::A); }, "+5", 0},
        {6, [](ScriptedInput& in) { in.Trigger(GamepadAxis::LeftTrigger, 1.0f); }, "+5 +3", 0},
        {7, [](ScriptedInput& in) { in.Trigger(GamepadAxis::RightTrigger, 1.0f); }, "+5 +1", 1},
        {2, [](ScriptedInput& in) { in.Stick(0.0f, 0.1f); }, "+5", 0},
        {5, [](ScriptedInput& in) { in.Hold(GamepadButton::A); }, "", 0},
        {4, [](ScriptedInput& in) { in.Hold(GamepadButton::Start); }, "+4", 0},
    };
    for (const DialogueRow& row : rows) {
        input.ReleaseAll();
        // Lets the releases of the row before be handled in the gameplay state, before the next
        // conversation starts.
        Step();
        StartDialogue(row.continueAction);
        recorder->Take();
        player->movingFlags = 0;
        row.input(input);
        EXPECT_EQ(Frame(), row.events) << "continue action " << row.continueAction;
        // Only the press counts: a second frame with the same input held must not continue the
        // conversation again.
        EXPECT_EQ(Frame(), "") << "continue action " << row.continueAction << ", held";
        EXPECT_EQ(player->movingFlags, row.movingFlags);
        EXPECT_EQ(controls->MoveDirection, engine::Vector2::zero());
        // The watcher is cleared before the event goes out, the same order as in StartDialogue, so
        // a listener that asks it finds the conversation over.
        watcher->SetInDialogue(false);
        GameEvents::RaiseDialogueFinished();
    }
    input.ReleaseAll();
    Step();
    recorder->Take();
    input.Hold(GamepadButton::A);
    EXPECT_EQ(Frame(), "+0 +6"); // back in the gameplay state
}

TEST_F(ControlsManagerTest, AResetSelectsTheStateByScene) {
    struct Row {
        int scene;
        bool restart;
        const char* events; // after pressing A
    };
    // Each row resets out of a conversation that continues on Primary, so one press of A tells the
    // states apart: "+5" for dialogue, "+0 +6" for gameplay. In the level `restart` decides; in
    // the return scene it makes no difference.
    const Row rows[] = {
        {kLevel, true, "+0 +6"},        {kLevel, false, "+5"},         {kInterstitial, false, "+5"},
        {kReturnScene, false, "+0 +6"}, {kReturnScene, true, "+0 +6"},
    };
    for (const Row& row : rows) {
        Enter(row.scene);
        input.ReleaseAll();
        // A is still down from the row before. Without a frame that sees it released, holding it
        // again would be no new press.
        Step();
        StartDialogue(4);
        GameEvents::RaiseResetRequested(row.restart);
        recorder->Take();
        input.Hold(GamepadButton::A);
        EXPECT_EQ(Frame(), row.events) << "scene " << row.scene << ", restart " << row.restart;
    }
}

TEST_F(ControlsManagerTest, ReloadingTheSceneSwitchesTheTouchControlsOff) {
    auto* loader = game->AddComponent<SceneLoader>();
    Enter(kLevel);
    // Switched on by hand, so that the reload has something to switch off.
    inputkit::TouchManager::SetControlsEnabled(true);
    Step();
    loader->ReloadScene(false, false);
    Step();
    EXPECT_FALSE(inputkit::TouchManager::ControlsEnabled()) << "off for the reload";
}

TEST_F(ControlsManagerTest, AClosedMessageRepressesAHeldRightTrigger) {
    input.Trigger(GamepadAxis::RightTrigger, 1.0f);
    EXPECT_EQ(Frame(), "+1");
    GameEvents::RaiseMessageClosed();
    // A second press of code 1 with no release between, raised by the event itself and not by a
    // frame.
    EXPECT_EQ(recorder->Take(), "+1");
    input.Trigger(GamepadAxis::RightTrigger, 0.0f);
    Step(2);
    recorder->Take();
    GameEvents::RaiseMessageClosed();
    EXPECT_EQ(recorder->Take(), ""); // not held: nothing
}

TEST_F(ControlsManagerTest, LeavingAHidingSpotRepressesTheHeldTriggerAfterItSettles) {
    input.Trigger(GamepadAxis::RightTrigger, 1.0f);
    Step();
    recorder->Take();
    GameEvents::RaiseHidingChanged(true, nullptr);
    // Entering starts no wait: these ten frames outlast the six that bring the press after
    // leaving, and stay silent.
    Step(10);
    EXPECT_EQ(recorder->Take(), "");
    GameEvents::RaiseHidingChanged(false, nullptr);
    GameEvents::RaiseHidingChanged(false, nullptr); // a second leave starts the wait again
    Step(4);
    EXPECT_EQ(recorder->Take(), "");
    // If the first wait had run on beside the second, the record would read "+1 +1".
    Step(2);
    EXPECT_EQ(recorder->Take(), "+1"); // once, 0.08 s of game time later
}

TEST_F(ControlsManagerTest, DevicesComingAndGoingAskForAPauseWherePlayIs) {
    struct Row {
        int scene;
        int pauses;
    };
    // `pauses` covers the attach and the detach together. The fixture's own controller stays
    // attached throughout.
    const Row rows[] = {{kLevel, 2}, {kInterstitial, 2}, {kReturnScene, 0}, {kFirstScene, 0}};
    for (const Row& row : rows) {
        Enter(row.scene);
        const int before = recorder->pauses;
        input.Attach(2);
        Step();
        EXPECT_EQ(controls->Device()->Name(), "Scripted Gamepad 2");
        input.Detach(2);
        Step();
        EXPECT_EQ(recorder->pauses - before, row.pauses) << "scene " << row.scene;
    }
}

TEST_F(ControlsManagerTest, ResettingTheMenuStateDropsPlayStateOnlyAfterTheLevels) {
    for (int scene : {kLevel, kInterstitial, kAfterLastLevel, kReturnScene}) {
        Enter(scene);
        recorder->resets.clear();
        controls->ResetMenuState();
        // The interstitial's index 6 lies between 5 and 7 and must raise no reset, so a plain
        // "from 5 on" would be wrong.
        const bool expected = scene == kAfterLastLevel || scene == kReturnScene;
        EXPECT_EQ(recorder->resets, expected ? std::vector<bool>{false} : std::vector<bool>{}) << scene;
    }
}

TEST_F(ControlsManagerTest, DisablingDropsTheSubscriptionsForGood) {
    controls->SetEnabled(false);
    // Enabling again does not subscribe anew. If it did, the completed level would record "-3 -1"
    // and the message would block the input.
    controls->SetEnabled(true);
    GameEvents::RaiseLevelCompleted();
    GameEvents::RaiseBlockingMessageShown();
    EXPECT_EQ(recorder->Take(), "");
    EXPECT_FALSE(controls->IsInputBlocked());
}

TEST_F(ControlsManagerTest, ActionsByGameActionAndTheirKeys) {
    GameActions& a = *controls->Actions;
    // The position in this list is the number a conversation's continue action uses. It is not the
    // action code: Primary is 4 here but raises code 0.
    const inputkit::PlayerAction* expected[] = {a.Left,    a.Right,     a.Up,          a.Down,
                                                a.Primary, a.Secondary, a.LeftTrigger, a.RightTrigger,
                                                a.Confirm, a.Back};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(controls->GetAction(i), expected[i]) << i;
    EXPECT_EQ(controls->GetAction(10), nullptr);
    EXPECT_EQ(controls->GetAction(-1), nullptr);
    EXPECT_EQ(controls->GetBoundKey(4), 0); // controller bindings only
    EXPECT_EQ(ControlsManager::KeyName(13), "Escape");
    // A number without a name throws, whereas GetAction answers an unknown index with null.
    EXPECT_THROW(ControlsManager::KeyName(5), std::out_of_range);
}

} // namespace
} // namespace gloamwick::testing

namespace gloamwick::testing {
namespace {

// Built on the plain test world, because ControlsWorld would create the seven on-screen controls
// that have to be absent here.
class BareControlsTest : public TestWorld {
  protected:
    ScriptedInput input;
};

TEST_F(BareControlsTest, MissingOnScreenControlsAreNamedAndTheControllerStillWorks) {
    engine::GameObject* game = Make("Game");
    game->AddComponent<GameManager>();
    // Added ahead of the controls manager, so that it is already listening when the manager
    // starts.
    auto* recorder = game->AddComponent<HubRecorder>();
    auto* controls = game->AddComponent<ControlsManager>();
    Step();
    EXPECT_TRUE(
        log.Contains(std::string("no on-screen control object named '") + ControlsManager::kStickName + "'"));
    // One message for each control: popup, primary, secondary, right trigger, left trigger, fifth
    // and stick.
    EXPECT_EQ(log.Count("no on-screen control object named"), 7);

    input.Hold(GamepadButton::A);
    Step();
    EXPECT_EQ(recorder->Take(), "+0 +6");
    // The layout operations pass over the controls that are not there.
    controls->ShowPrimaryButton(false, false);
    controls->ShowStick(true, false);
    controls->SetRightTriggerButtonSprite(true);
    controls->StartCoroutine(controls->RestoreControlsAfterRelease());
    Step();
    EXPECT_FALSE(controls->PrimaryButtonShown);
    // The exception check in ControlsWorld's TearDown does not cover this fixture, so the log is
    // checked here, after a frame in which the routine could run.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

} // namespace
} // namespace gloamwick::testing
