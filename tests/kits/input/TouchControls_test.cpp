// The on-screen controls: touches that begin on an enabled control feed the touch device, which the
// actions read like any controller.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "kits/input/InputManager.h"
#include "kits/input/PlayerActionSet.h"
#include "kits/input/TouchButtonControl.h"
#include "kits/input/TouchManager.h"
#include "kits/input/TouchStickControl.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

using inputkit::InputControlType;
using inputkit::PlayerAction;
using inputkit::TouchButtonControl;
using inputkit::TouchManager;
using inputkit::TouchStickControl;

// Follows touches from the screen through the on-screen controls and the touch device to ordinary
// player actions. The fixture sets up the touch manager, a button bound to one action and a stick
// bound to another, and takes one step so that the controls are ready. Tests then place, move and
// lift numbered touches, step the world and check both the actions and the sprites.
class TouchControlsTest : public TestWorld {
  protected:
    TouchControlsTest() {
        Make("Touch")->AddComponent<TouchManager>();
        engine::GameObject* buttonObject = Make("Button");
        // The controls stand in the same coordinates as the touches, so a touch near (100, 100)
        // falls on the button.
        buttonObject->transform()->SetPosition(engine::Vector3(100, 100, 0));
        button = buttonObject->AddComponent<TouchButtonControl>();
        button->Target = InputControlType::Action1;
        engine::GameObject* stickObject = Make("Stick");
        stickObject->transform()->SetPosition(engine::Vector3(400, 100, 0));
        stick = stickObject->AddComponent<TouchStickControl>();
        stick->Ring.Size = engine::Vector2(120, 120);
        fire = set.CreatePlayerAction("Fire");
        fire->AddDefaultBinding(InputControlType::Action1);
        right = set.CreatePlayerAction("Right");
        right->AddDefaultBinding(InputControlType::LeftStickRight);
        Step(); // the controls start and make their sprites
    }

    ScriptedInput input;
    inputkit::PlayerActionSet set;
    TouchButtonControl* button = nullptr;
    TouchStickControl* stick = nullptr;
    PlayerAction* fire = nullptr;
    PlayerAction* right = nullptr;
};

TEST_F(TouchControlsTest, AButtonIsHeldByATouchThatBeganOnIt) {
    input.Touch(0, 300, 300); // on nothing
    Step();
    EXPECT_FALSE(fire->IsPressed());
    input.Lift(0);
    // A new finger, 10 right of and 5 below the button's centre, which is still on it.
    input.Touch(1, 110, 95);
    Step();
    EXPECT_TRUE(fire->WasPressed());
    EXPECT_TRUE(button->Button.State()); // busy sprite
    // The button keeps the touch by its number, so only lifting that finger releases it, wherever
    // it has moved.
    input.Touch(1, 600, 600);            // sliding off keeps it
    Step();
    EXPECT_TRUE(fire->IsPressed());
    input.Lift(1);
    Step();
    EXPECT_TRUE(fire->WasReleased());
    EXPECT_FALSE(button->Button.State());
}

TEST_F(TouchControlsTest, TheTouchDeviceBecomesActiveWhenUsed) {
    // With a pad attached first there is already an active device, so the change to the touch
    // device can be seen.
    input.Attach(1);
    Step();
    ASSERT_NE(inputkit::InputManager::ActiveDevice(), nullptr);
    input.Touch(1, 100, 100);
    Step();
    EXPECT_EQ(inputkit::InputManager::ActiveDevice(), &TouchManager::Instance()->Device());
}

TEST_F(TouchControlsTest, ADisabledButtonLetsGoAndTakesNoTouchStillDown) {
    input.Touch(1, 100, 100);
    Step();
    ASSERT_TRUE(fire->IsPressed());
    // The sprite disappears immediately, but the action reports its release only with the next
    // step.
    button->SetEnabled(false);
    EXPECT_FALSE(button->Button.Visible());
    Step();
    EXPECT_TRUE(fire->WasReleased());
    // Touch 1 is still down on the button. A touch has to begin while the control is enabled, so
    // this one is not taken up again.
    button->SetEnabled(true);
    EXPECT_TRUE(button->Button.Visible());
    Step();
    EXPECT_FALSE(fire->IsPressed()); // the finger went down while the button was off
}

TEST_F(TouchControlsTest, TheKitWideSwitchHidesAndReleasesEveryControl) {
    input.Touch(1, 100, 100);
    Step();
    ASSERT_TRUE(fire->IsPressed());
    // One static switch acts on the button and the stick together, without touching their own
    // enabled flags here.
    TouchManager::SetControlsEnabled(false);
    EXPECT_FALSE(button->Button.Visible());
    EXPECT_FALSE(stick->Knob.Visible());
    Step();
    EXPECT_TRUE(fire->WasReleased());
    input.Lift(1);
    // A fresh touch right on the button, to show that the switch also stops new touches, not just
    // the one held before.
    input.Touch(2, 100, 100);
    Step();
    EXPECT_FALSE(fire->IsPressed());
    TouchManager::SetControlsEnabled(true);
    EXPECT_TRUE(button->Button.Visible());
}

TEST_F(TouchControlsTest, TheStickDragsItsKnobAndFeedsTheLeftStick) {
    input.Touch(3, 425, 100); // half the knob range right of the ring's centre
    Step();
    // The knob may travel 50 from the centre at x = 400, so 25 to the right gives 0.5.
    EXPECT_EQ(stick->Value(), engine::Vector2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(right->Value(), 0.5f);
    EXPECT_EQ(stick->Knob.Position(), engine::Vector3(425, 100, 0));
    input.Touch(3, 600, 100); // beyond the range: held at length 1
    Step();
    EXPECT_FLOAT_EQ(right->Value(), 1.0f);
    // The finger is 200 away, but the knob stops at 400 + 50 = 450 and the value at 1.
    EXPECT_EQ(stick->Knob.Position(), engine::Vector3(450, 100, 0));
    input.Lift(3);
    Step();
    EXPECT_FLOAT_EQ(right->Value(), 0.0f);
    // Once let go, the knob returns to the ring's centre and the value to zero within the same
    // step.
    EXPECT_EQ(stick->Knob.Position(), stick->Ring.Position());
}

} // namespace
} // namespace gloamwick::testing
