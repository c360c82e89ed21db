#pragma once
#include "kits/input/InputControlType.h"
#include "kits/input/TouchControl.h"
#include "kits/input/TouchSprite.h"

namespace inputkit {

// An on-screen button: held while a touch that began on its sprite stays down; it holds its target
// control of the touch device meanwhile, so the actions bound to that control see a press.
class TouchButtonControl : public TouchControl {
  public:
    TouchSprite Button;
    InputControlType Target = InputControlType::Action1;

    bool IsPressed() const { return HasTouch(); }

    void Start() override;
    bool Hit(engine::Vector2 point) const override;
    void SubmitControlState(InputDevice& device) const override;
    void SetSpritesVisible(bool visible) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    void TouchBegan(engine::Vector2 point) override;
    void TouchMoved(engine::Vector2) override {}
    void TouchEnded() override;
};

} // namespace inputkit
