/*
 * Set moves the current value and state into the last ones before overwriting them, so press and
 * release detection relies on one call per frame.
 */
#include "kits/input/InputControl.h"

#include <algorithm>

namespace inputkit {

void InputControl::Set(float value) {
    lastValue_ = value_;
    lastState_ = state_;
    value_ = std::clamp(value, 0.0f, 1.0f);
    state_ = analog_ ? value_ > kAnalogPressThreshold : value_ > 0.0f;
}

void InputControl::Clear() {
    value_ = lastValue_ = 0.0f;
    state_ = lastState_ = false;
}

} // namespace inputkit
