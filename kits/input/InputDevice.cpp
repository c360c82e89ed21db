/*
 * Keeps a device's controls in a fixed array laid out in the order of one table of control types;
 * a lookup searches that table for the slot. The values of a frame gather in a second array with
 * the same slots and reach the controls only at the commit. Each frame must therefore run begin,
 * provide, commit in that order: providing can only raise a value, so without the begin an old one
 * would linger.
 */
#include "kits/input/InputDevice.h"

#include <algorithm>

namespace inputkit {

namespace {

constexpr InputControlType kTypes[] = {
    InputControlType::LeftStickUp,    InputControlType::LeftStickDown, InputControlType::LeftStickLeft,
    InputControlType::LeftStickRight, InputControlType::DPadUp,        InputControlType::DPadDown,
    InputControlType::DPadLeft,       InputControlType::DPadRight,     InputControlType::LeftTrigger,
    InputControlType::RightTrigger,   InputControlType::LeftBumper,    InputControlType::RightBumper,
    InputControlType::Action1,        InputControlType::Action2,       InputControlType::Action3,
    InputControlType::Action4,        InputControlType::Command,
};

bool IsAnalog(InputControlType type) {
    switch (type) {
    case InputControlType::LeftStickUp:
    case InputControlType::LeftStickDown:
    case InputControlType::LeftStickLeft:
    case InputControlType::LeftStickRight:
    case InputControlType::LeftTrigger:
    case InputControlType::RightTrigger:
        return true;
    default:
        return false;
    }
}

const InputControl& NullControl() {
    static const InputControl control;
    return control;
}

} // namespace

InputDevice::InputDevice(std::string name) : name_(std::move(name)) {
    // Ties the table to the array size in the header: a type added to one without the other fails
    // to compile instead of shifting or losing slots.
    static_assert(std::size(kTypes) == kControlCount);
    for (std::size_t i = 0; i < kControlCount; ++i)
        controls_[i] = InputControl(kTypes[i], IsAnalog(kTypes[i]));
}

int InputDevice::SlotOf(InputControlType type) {
    for (std::size_t i = 0; i < kControlCount; ++i)
        if (kTypes[i] == type) return static_cast<int>(i);
    // None is not in the table, so it ends here like an unknown number.
    return -1;
}

const InputControl& InputDevice::GetControl(InputControlType type) const {
    const int slot = SlotOf(type);
    return slot < 0 ? NullControl() : controls_[static_cast<std::size_t>(slot)];
}

bool InputDevice::AnyControlWasPressed() const {
    return std::any_of(controls_.begin(), controls_.end(),
                       [](const InputControl& c) { return c.WasPressed(); });
}

void InputDevice::BeginUpdate() {
    pending_.fill(0.0f);
}

void InputDevice::ProvideValue(InputControlType type, float value) {
    const int slot = SlotOf(type);
    if (slot < 0) return;
    float& pending = pending_[static_cast<std::size_t>(slot)];
    // Values of 0.3 and 1.0 for one control leave 1.0 in either order; a negative value loses to
    // the starting 0.
    pending = std::max(pending, value);
}

void InputDevice::CommitUpdate() {
    for (std::size_t i = 0; i < kControlCount; ++i)
        controls_[i].Set(pending_[i]);
}

} // namespace inputkit
