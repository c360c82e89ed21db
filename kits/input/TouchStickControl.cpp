/*
 * Turns a finger's position into a stick value and moves the knob to match. Each drag stores
 * value_, which SubmitControlState later splits into four directions for the device, and the end
 * of the touch resets it.
 */
#include "kits/input/TouchStickControl.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "kits/input/InputDevice.h"

#include <algorithm>

namespace inputkit {

void TouchStickControl::Start() {
    Ring.Create(transform(), "Ring Sprite");
    Knob.Create(transform(), "Knob Sprite");
    SetSpritesVisible(ShouldShow());
}

bool TouchStickControl::Hit(engine::Vector2 point) const {
    return Ring.Contains(SpriteCentre(Ring), point);
}

void TouchStickControl::SubmitControlState(InputDevice& device) const {
    // Each direction takes a non-negative amount, so an x of -0.5 gives left 0.5 and right 0.
    device.ProvideValue(InputControlType::LeftStickUp, std::max(0.0f, value_.y));
    device.ProvideValue(InputControlType::LeftStickDown, std::max(0.0f, -value_.y));
    device.ProvideValue(InputControlType::LeftStickLeft, std::max(0.0f, -value_.x));
    device.ProvideValue(InputControlType::LeftStickRight, std::max(0.0f, value_.x));
}

void TouchStickControl::SetSpritesVisible(bool visible) {
    Ring.SetVisible(visible);
    Knob.SetVisible(visible);
}

void TouchStickControl::Drag(engine::Vector2 point) {
    const engine::Vector2 centre = SpriteCentre(Ring);
    // With range 50 and centre (100, 100), a finger at (200, 100) gives (2, 0), clamped to (1, 0),
    // and the knob stops at (150, 100). A range of zero or less skips the division.
    value_ = KnobRange > 0.0f ? engine::Vector2::ClampMagnitude((point - centre) / KnobRange, 1.0f)
                              : engine::Vector2::zero();
    Knob.SetState(true);
    Ring.SetState(true);
    if (Knob.Ready()) {
        const engine::Vector2 knob = centre + value_ * KnobRange;
        Knob.SetPosition(engine::Vector3(knob.x, knob.y, Knob.Position().z));
    }
}

void TouchStickControl::TouchEnded() {
    value_ = engine::Vector2::zero();
    Knob.SetState(false);
    Ring.SetState(false);
    // Ring.Position() needs the ring's object too, so both are checked.
    if (Knob.Ready() && Ring.Ready()) Knob.SetPosition(Ring.Position());
}

void TouchStickControl::VisitFields(engine::FieldVisitor& visitor) {
    TouchControl::VisitFields(visitor);
    visitor.Field("Ring", Ring);
    visitor.Field("Knob", Knob);
    visitor.Field("KnobRange", KnobRange);
}

GLOAMWICK_CLASS(TouchStickControl, TouchControl) {}

} // namespace inputkit
