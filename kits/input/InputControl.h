#pragma once
#include "kits/input/InputControlType.h"

namespace inputkit {

// One control of a device (a button, one direction of a stick, a trigger) with its value in 0..1
// this frame and in the frame before. Values pass through unshaped; a control counts as pressed once
// its value is above its press threshold: any value for the digital buttons, kAnalogPressThreshold for
// the analog stick directions and triggers.
class InputControl {
  public:
    static constexpr float kAnalogPressThreshold = 0.2f;

    InputControl() = default;
    InputControl(InputControlType target, bool analog) : target_(target), analog_(analog) {}

    InputControlType Target() const { return target_; }
    bool IsAnalog() const { return analog_; }

    float Value() const { return value_; }
    float LastValue() const { return lastValue_; }
    bool IsPressed() const { return state_; }
    bool State() const { return state_; }
    bool LastState() const { return lastState_; }
    bool WasPressed() const { return state_ && !lastState_; }
    bool WasReleased() const { return !state_ && lastState_; }
    bool HasChanged() const { return state_ != lastState_; }

    // The device's frame: this frame's value; the current one becomes the last.
    void Set(float value);
    // Forgets both frames (a device going away).
    void Clear();

  private:
    InputControlType target_ = InputControlType::None;
    bool analog_ = false;
    float value_ = 0.0f;
    float lastValue_ = 0.0f;
    bool state_ = false;
    bool lastState_ = false;
};

} // namespace inputkit
