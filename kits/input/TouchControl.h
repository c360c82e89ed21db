#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace inputkit {

class InputDevice;
class TouchSprite;

// Base of the on-screen controls. The touch manager hands each touch that begins on an enabled
// control to that control, which keeps it until the finger lifts, and asks every enabled control for
// the values it puts on the touch device. A control that is disabled lets go of its touch at once
// and hides its sprites; so do all controls while the kit-wide switch (TouchManager::ControlsEnabled)
// is off. Positions are screen pixels from the bottom-left corner.
class TouchControl : public engine::MonoBehaviour {
  public:
    // The enabled controls, in the order they were enabled.
    static const std::vector<TouchControl*>& EnabledControls();

    bool HasTouch() const { return finger_ >= 0; }
    int Finger() const { return finger_; }

    void OnEnable() override;
    void OnDisable() override;

    // The touch manager's side.
    virtual bool Hit(engine::Vector2 point) const = 0;
    void BeginTouch(const engine::Touch& touch);
    void MoveTouch(const engine::Touch& touch);
    void EndTouch();
    virtual void SubmitControlState(InputDevice& device) const = 0;
    // Shows or hides the control's sprites.
    virtual void SetSpritesVisible(bool visible) = 0;

  protected:
    virtual void TouchBegan(engine::Vector2 point) = 0;
    virtual void TouchMoved(engine::Vector2 point) = 0;
    virtual void TouchEnded() = 0;
    // Where a sprite is: its own position once it exists, the control's before.
    engine::Vector2 SpriteCentre(const TouchSprite& sprite) const;
    // Whether the control's sprites should show now.
    bool ShouldShow() const;

  private:
    int finger_ = -1;
};

} // namespace inputkit
