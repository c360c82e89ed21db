/*
 * Translates one snapshot of a controller's state into the kit's control values. Update makes all
 * its writes between BeginUpdate and CommitUpdate, splits the left stick's signed axes into
 * one-way controls, turns buttons into 0 or 1 and hands the triggers over as read.
 */
#include "kits/input/GamepadInputDevice.h"

#include <algorithm>

namespace inputkit {

void GamepadInputDevice::Update(const engine::GamepadState& state) {
    using engine::GamepadAxis;
    using engine::GamepadButton;
    const auto button = [&state](GamepadButton b) { return state.Button(b) ? 1.0f : 0.0f; };
    const float x = state.Axis(GamepadAxis::LeftX);
    const float y = state.Axis(GamepadAxis::LeftY);

    BeginUpdate();
    // Each direction keeps only its own sign, so opposite directions are never above zero
    // together: a y of -0.6 gives Up 0 and Down 0.6.
    ProvideValue(InputControlType::LeftStickUp, std::max(0.0f, y));
    ProvideValue(InputControlType::LeftStickDown, std::max(0.0f, -y));
    ProvideValue(InputControlType::LeftStickLeft, std::max(0.0f, -x));
    ProvideValue(InputControlType::LeftStickRight, std::max(0.0f, x));
    ProvideValue(InputControlType::DPadUp, button(GamepadButton::DPadUp));
    ProvideValue(InputControlType::DPadDown, button(GamepadButton::DPadDown));
    ProvideValue(InputControlType::DPadLeft, button(GamepadButton::DPadLeft));
    ProvideValue(InputControlType::DPadRight, button(GamepadButton::DPadRight));
    ProvideValue(InputControlType::LeftTrigger, state.Axis(GamepadAxis::LeftTrigger));
    ProvideValue(InputControlType::RightTrigger, state.Axis(GamepadAxis::RightTrigger));
    ProvideValue(InputControlType::LeftBumper, button(GamepadButton::LeftShoulder));
    ProvideValue(InputControlType::RightBumper, button(GamepadButton::RightShoulder));
    ProvideValue(InputControlType::Action1, button(GamepadButton::A));
    ProvideValue(InputControlType::Action2, button(GamepadButton::B));
    ProvideValue(InputControlType::Action3, button(GamepadButton::X));
    ProvideValue(InputControlType::Action4, button(GamepadButton::Y));
    // The maximum works as an "or": Command falls to 0 only when all three buttons are up.
    ProvideValue(
        InputControlType::Command,
        std::max({button(GamepadButton::Start), button(GamepadButton::Back), button(GamepadButton::Guide)}));
    CommitUpdate();
}

} // namespace inputkit
