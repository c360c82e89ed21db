/*
 * Merges an action's bindings into one value and one state per frame, and keeps the previous pair
 * so that presses and releases show as a difference between the two.
 */
#include "kits/input/PlayerAction.h"

#include "kits/input/DeviceBindingSource.h"
#include "kits/input/KeyBindingSource.h"

#include <algorithm>

namespace inputkit {

PlayerAction::PlayerAction(std::string name, PlayerActionSet* owner)
    : name_(std::move(name)), owner_(owner) {}

void PlayerAction::AddDefaultBinding(InputControlType control) {
    bindings_.push_back(std::make_unique<DeviceBindingSource>(control));
}

void PlayerAction::AddDefaultBinding(Key key) {
    AddDefaultBinding(KeyCombo(key));
}

void PlayerAction::AddDefaultBinding(const KeyCombo& keys) {
    bindings_.push_back(std::make_unique<KeyBindingSource>(keys));
}

void PlayerAction::ClearInputState() {
    value_ = lastValue_ = 0.0f;
    state_ = lastState_ = false;
    waitForRelease_ = true;
}

void PlayerAction::Update(const InputDevice* device) {
    float value = 0.0f;
    bool state = false;
    for (const auto& binding : bindings_) {
        value = std::max(value, binding->GetValue(device));
        state = state || binding->GetState(device);
    }
    // After a clear, held input is masked until a frame in which no binding is on. A key held for
    // two more frames reads off, off, then off again as it lifts, so no release is seen; the next
    // press counts.
    if (waitForRelease_) {
        if (state) {
            value = 0.0f;
            state = false;
        } else {
            waitForRelease_ = false;
        }
    }
    lastValue_ = value_;
    lastState_ = state_;
    value_ = value;
    state_ = state;
}

} // namespace inputkit
