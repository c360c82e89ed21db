// Devices: controllers attach and detach as the back end reports them, and the device used last is
// the one the actions read.
#include "kits/input/InputDevice.h"
#include "kits/input/InputManager.h"
#include "kits/input/PlayerActionSet.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

using engine::GamepadButton;
using inputkit::InputDevice;
using inputkit::InputManager;

// Checks the device list of the input manager by plugging scripted pads in and out and stepping
// the world, which is when the manager takes up the changes. One test follows the attach and
// detach events and the choice of active device; the other reads single controls from the active
// pad.
class DevicesTest : public TestWorld {
  protected:
    ScriptedInput input;
};

TEST_F(DevicesTest, AttachAndDetachEventsAndTheActiveDevice) {
    std::vector<std::string> events;
    // The returned number is kept so that this one handler can be removed later.
    const int attached =
        InputManager::OnDeviceAttached().Add([&](InputDevice* d) { events.push_back("+" + d->Name()); });
    InputManager::OnDeviceDetached().Add([&](InputDevice* d) { events.push_back("-" + d->Name()); });
    // A handler that throws is logged; the others still hear of the device.
    InputManager::OnDeviceAttached().Add([](InputDevice*) { throw std::runtime_error("handler fault"); });

    Step();
    EXPECT_EQ(InputManager::ActiveDevice(), nullptr);
    input.Attach(1, "Pad One");
    input.Attach(2, "Pad Two");
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"+Pad One", "+Pad Two"}));
    EXPECT_TRUE(log.Contains("handler fault"));
    ASSERT_NE(InputManager::ActiveDevice(), nullptr);
    // Neither pad has been used yet, so the one attached first is active.
    EXPECT_EQ(InputManager::ActiveDevice()->Name(), "Pad One");

    inputkit::PlayerActionSet set;
    auto* fire = set.CreatePlayerAction("Fire");
    fire->AddDefaultBinding(inputkit::InputControlType::Action1);
    input.Hold(GamepadButton::A, 2);
    Step();
    EXPECT_EQ(InputManager::ActiveDevice()->Name(), "Pad Two");
    EXPECT_TRUE(fire->WasPressed()); // read from the pad that just became active

    // Without this handler Pad Three adds no "+" entry, which leaves "-Pad Two" as the last event.
    InputManager::OnDeviceAttached().Remove(attached);
    input.Detach(2);
    input.Attach(3, "Pad Three");
    Step();
    EXPECT_EQ(events.back(), "-Pad Two");
    // When the active pad goes, the remaining Pad One takes over, not the one that has just
    // arrived.
    EXPECT_EQ(InputManager::ActiveDevice()->Name(), "Pad One");
    EXPECT_EQ(InputManager::Devices().size(), 2u);
}

TEST_F(DevicesTest, ControlsOfTheStandardProfile) {
    input.Hold(GamepadButton::LeftShoulder);
    input.Hold(GamepadButton::Y);
    input.Trigger(engine::GamepadAxis::RightTrigger, 0.6f);
    Step();
    const InputDevice* pad = InputManager::ActiveDevice();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->LeftBumper().WasPressed());
    EXPECT_TRUE(pad->Action4().IsPressed());
    EXPECT_FALSE(pad->RightBumper().IsPressed());
    EXPECT_FLOAT_EQ(pad->GetControl(inputkit::InputControlType::RightTrigger).Value(), 0.6f);
    // Asking for None yields a control that reads idle instead of failing.
    EXPECT_FALSE(pad->GetControl(inputkit::InputControlType::None).IsPressed());
}

} // namespace
} // namespace gloamwick::testing
