// Actions of an action set, updated by the kit in the input phase from the active device and keys.
#include "engine/MonoBehaviour.h"
#include "engine/Time.h"
#include "kits/input/InputManager.h"
#include "kits/input/PlayerActionSet.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace gloamwick::testing {
namespace {

using engine::GamepadButton;
using inputkit::InputControlType;
using inputkit::Key;
using inputkit::PlayerAction;
using inputkit::PlayerActionSet;

// Checks how actions turn device and key input into values, presses and releases. A test creates
// actions in the set, gives them bindings, changes the scripted input and steps the world; the
// manager updates the set during that step, and the actions are read afterwards or, through a
// watcher component, in the same frame's Update. Presses and releases are differences between one
// step and the one before, so the number of steps between two input changes matters.
class ActionSetTest : public TestWorld {
  protected:
    ScriptedInput input;
    std::unique_ptr<PlayerActionSet> set = std::make_unique<PlayerActionSet>();
};

// The defaulted comparison lets whole recordings be compared as vectors.
struct Seen {
    bool pressed, released, held;
    bool operator==(const Seen&) const = default;
};

// What the game's Update sees of an action, frame by frame.
class ActionWatcher : public engine::MonoBehaviour {
  public:
    // Reading here, not after the step, proves that the actions were updated before the game's own
    // code ran. The action must be set before the first step.
    void Update() override {
        seen.push_back({action->WasPressed(), action->WasReleased(), action->IsPressed()});
    }
    PlayerAction* action = nullptr;
    std::vector<Seen> seen;
};

TEST_F(ActionSetTest, PressesAndReleasesReachTheUpdateOfTheSameFrameAtAnyTimeScale) {
    PlayerAction* jump = set->CreatePlayerAction("Jump");
    jump->AddDefaultBinding(InputControlType::Action1);
    auto* watcher = Make("watcher")->AddComponent<ActionWatcher>();
    watcher->action = jump;
    engine::Time::SetTimeScale(0.0f);

    // One entry per frame. The two frames held in a row show that a press is reported once, and
    // the last entry that a release allows a new one.
    const bool held[] = {false, true, true, false, true};
    for (bool h : held) {
        if (h)
            input.Hold(GamepadButton::A);
        else
            input.Release(GamepadButton::A);
        Step();
    }
    const std::vector<Seen> expected = {
        {false, false, false}, {true, false, true}, {false, false, true},
        {false, true, false},  {true, false, true},
    };
    EXPECT_EQ(watcher->seen, expected);
}

TEST_F(ActionSetTest, AnyBindingHoldsTheActionAndTheLargestValueWins) {
    PlayerAction* submit = set->CreatePlayerAction("Submit");
    submit->AddDefaultBinding(InputControlType::Action1);
    submit->AddDefaultBinding(Key::Return);
    PlayerAction* left = set->CreatePlayerAction("Left");
    left->AddDefaultBinding(InputControlType::DPadLeft);
    left->AddDefaultBinding(InputControlType::LeftStickLeft);

    input.HoldKey(engine::KeyCode::Return);
    // The direction controls give positive values: −0.4 on the stick's x axis reads as 0.4 on its
    // left control.
    input.Stick(-0.4f, 0.0f);
    Step();
    EXPECT_TRUE(submit->WasPressed());
    EXPECT_FLOAT_EQ(left->Value(), 0.4f);
    EXPECT_TRUE(left->IsPressed()); // beyond the analog press threshold
    input.Stick(-0.1f, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(left->Value(), 0.1f); // stick values pass unshaped
    // The value 0.1 is not zero, but it lies below the press threshold, so the action counts as
    // released.
    EXPECT_TRUE(left->WasReleased());
    // The stick still reads 0.1 here; the D-pad's 1.0 wins because it is larger.
    input.Hold(GamepadButton::DPadLeft);
    Step();
    EXPECT_FLOAT_EQ(left->Value(), 1.0f);
    // Names are unique within a set; a second action called "Left" is refused.
    EXPECT_THROW(set->CreatePlayerAction("Left"), std::invalid_argument);
}

TEST_F(ActionSetTest, CommandIsAnyMenuButtonOfTheController) {
    PlayerAction* command = set->CreatePlayerAction("Command");
    command->AddDefaultBinding(InputControlType::Command);
    for (GamepadButton button : {GamepadButton::Start, GamepadButton::Back, GamepadButton::Guide}) {
        input.Hold(button);
        Step();
        EXPECT_TRUE(command->WasPressed());
        // Let go before the next button is tried, or the action would stay held and report no new
        // press.
        input.Release(button);
        Step();
        EXPECT_TRUE(command->WasReleased());
    }
}

TEST_F(ActionSetTest, TwoAxisActionsRawAndShaped) {
    // Builds four directions on the left stick and joins them. The prefix keeps the names apart,
    // as one set takes no name twice.
    auto axes = [this](const std::string& prefix) {
        PlayerAction* l = set->CreatePlayerAction(prefix + "Left");
        PlayerAction* r = set->CreatePlayerAction(prefix + "Right");
        PlayerAction* d = set->CreatePlayerAction(prefix + "Down");
        PlayerAction* u = set->CreatePlayerAction(prefix + "Up");
        l->AddDefaultBinding(InputControlType::LeftStickLeft);
        r->AddDefaultBinding(InputControlType::LeftStickRight);
        d->AddDefaultBinding(InputControlType::LeftStickDown);
        u->AddDefaultBinding(InputControlType::LeftStickUp);
        return set->CreateTwoAxisPlayerAction(l, r, d, u);
    };
    auto* raw = axes("Raw");
    raw->SetRaw(true);
    auto* shaped = axes("Shaped");

    Step();
    EXPECT_FALSE(raw->State());
    // This corner has a length of about 1.414. The raw action passes it on as it is; the shaped
    // one brings it to length 1, so x becomes 1 / 1.414, about 0.7071.
    input.Stick(1.0f, -1.0f);
    Step();
    EXPECT_EQ(raw->Value(), engine::Vector2(1.0f, -1.0f));
    EXPECT_TRUE(raw->State());
    // Holds the state of the step before, when the stick was still at rest.
    EXPECT_FALSE(raw->LastState());
    EXPECT_NEAR(shaped->Value().magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(shaped->X(), 0.70710677f, 1e-5f);
    input.Stick(0.0f, 0.0f);
    Step();
    EXPECT_FALSE(raw->State());
    EXPECT_TRUE(raw->WasReleased());
}

TEST_F(ActionSetTest, ClearInputStateForgetsWhatIsHeldUntilItIsLetGo) {
    PlayerAction* fire = set->CreatePlayerAction("Fire");
    fire->AddDefaultBinding(InputControlType::Action1);
    input.Hold(GamepadButton::A);
    Step();
    ASSERT_TRUE(fire->WasPressed());
    // Takes effect at once: the next line reads the action without a step.
    set->ClearInputState();
    EXPECT_FALSE(fire->IsPressed());
    Step(); // still held: no press
    EXPECT_FALSE(fire->WasPressed());
    EXPECT_FALSE(fire->IsPressed());
    input.Release(GamepadButton::A);
    Step(); // let go: no release
    EXPECT_FALSE(fire->WasReleased());
    input.Hold(GamepadButton::A);
    Step(); // a new press counts again
    EXPECT_TRUE(fire->WasPressed());
}

TEST_F(ActionSetTest, ADestroyedSetIsDetachedAndReadsIdle) {
    PlayerAction* fire = set->CreatePlayerAction("Fire");
    fire->AddDefaultBinding(InputControlType::Action1);
    // The set enters the manager's list when it is constructed; nothing here registers it by hand.
    ASSERT_EQ(inputkit::InputManager::ActionSets().size(), 1u);
    input.Hold(GamepadButton::A);
    Step();
    // Takes the set out of the list but keeps its actions alive, so fire may still be read until
    // the reset below.
    set->Destroy();
    EXPECT_TRUE(inputkit::InputManager::ActionSets().empty());
    EXPECT_FALSE(fire->IsPressed());
    input.Release(GamepadButton::A);
    Step();
    // A set that is out of the list hears nothing of the button, so letting go brings no release.
    EXPECT_FALSE(fire->WasReleased());
    set.reset();
    EXPECT_TRUE(inputkit::InputManager::ActionSets().empty());
}

} // namespace
} // namespace gloamwick::testing
