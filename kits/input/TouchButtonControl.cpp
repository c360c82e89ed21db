/*
 * Turns a touch held on a sprite into a full press of the target control. The sprite's state
 * changes when the touch begins and ends, while the value is submitted anew whenever the control
 * is asked for it.
 */
#include "kits/input/TouchButtonControl.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "kits/input/InputDevice.h"

namespace inputkit {

void TouchButtonControl::Start() {
    Button.Create(transform(), "Button Sprite");
    // The sprite is created only here, so its visibility has to be set from here too.
    SetSpritesVisible(ShouldShow());
}

bool TouchButtonControl::Hit(engine::Vector2 point) const {
    return Button.Contains(SpriteCentre(Button), point);
}

void TouchButtonControl::SubmitControlState(InputDevice& device) const {
    // Without a touch nothing is provided, which leaves the control to other providers.
    if (IsPressed()) device.ProvideValue(Target, 1.0f);
}

void TouchButtonControl::SetSpritesVisible(bool visible) {
    Button.SetVisible(visible);
}

void TouchButtonControl::TouchBegan(engine::Vector2) {
    Button.SetState(true);
}

void TouchButtonControl::TouchEnded() {
    Button.SetState(false);
}

void TouchButtonControl::VisitFields(engine::FieldVisitor& visitor) {
    TouchControl::VisitFields(visitor);
    visitor.Field("Button", Button);
    visitor.Field("Target", Target);
}

GLOAMWICK_CLASS(TouchButtonControl, TouchControl) {}

} // namespace inputkit
