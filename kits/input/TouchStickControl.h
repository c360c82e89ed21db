#pragma once
#include "engine/math/Vector2.h"
#include "kits/input/TouchControl.h"
#include "kits/input/TouchSprite.h"

namespace inputkit {

// An on-screen stick: a touch that begins on the ring drags the knob up to KnobRange pixels from the
// ring's centre; the offset over the range (at most length 1) is the stick's value, which it puts on
// the touch device's left stick. When the finger lifts the value goes back to zero and the knob to
// the centre.
class TouchStickControl : public TouchControl {
  public:
    TouchSprite Ring;
    TouchSprite Knob;
    float KnobRange = 50.0f;

    engine::Vector2 Value() const { return value_; }

    void Start() override;
    bool Hit(engine::Vector2 point) const override;
    void SubmitControlState(InputDevice& device) const override;
    void SetSpritesVisible(bool visible) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    void TouchBegan(engine::Vector2 point) override { Drag(point); }
    void TouchMoved(engine::Vector2 point) override { Drag(point); }
    void TouchEnded() override;

  private:
    void Drag(engine::Vector2 point);

    engine::Vector2 value_;
};

} // namespace inputkit
