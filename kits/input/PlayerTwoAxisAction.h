#pragma once
#include "engine/math/Vector2.h"

#include <memory>

namespace inputkit {

class PlayerAction;

// Two axes made of four actions: x is the positive action's value less the negative one's, y the
// same. Unless Raw is set the vector is shaped by a radial dead zone (by default it is only kept
// within the unit circle); a raw one passes as it is, so a full diagonal gives (1, 1). It is on
// (State) while its value is not zero.
class PlayerTwoAxisAction : public std::enable_shared_from_this<PlayerTwoAxisAction> {
  public:
    PlayerTwoAxisAction(PlayerAction* negativeX, PlayerAction* positiveX, PlayerAction* negativeY,
                        PlayerAction* positiveY);
    PlayerTwoAxisAction(const PlayerTwoAxisAction&) = delete;
    PlayerTwoAxisAction& operator=(const PlayerTwoAxisAction&) = delete;

    engine::Vector2 Value() const { return value_; }
    float X() const { return value_.x; }
    float Y() const { return value_.y; }
    engine::Vector2 LastValue() const { return lastValue_; }
    bool State() const { return state_; }
    bool IsPressed() const { return state_; }
    bool LastState() const { return lastState_; }
    bool WasPressed() const { return state_ && !lastState_; }
    bool WasReleased() const { return !state_ && lastState_; }

    bool Raw() const { return raw_; }
    void SetRaw(bool raw) { raw_ = raw; }
    float LowerDeadZone() const { return lowerDeadZone_; }
    void SetLowerDeadZone(float value) { lowerDeadZone_ = value; }
    float UpperDeadZone() const { return upperDeadZone_; }
    void SetUpperDeadZone(float value) { upperDeadZone_ = value; }

    void ClearInputState();
    // The kit's frame, after the four actions.
    void Update();

  private:
    PlayerAction* negativeX_;
    PlayerAction* positiveX_;
    PlayerAction* negativeY_;
    PlayerAction* positiveY_;
    engine::Vector2 value_;
    engine::Vector2 lastValue_;
    bool state_ = false;
    bool lastState_ = false;
    bool raw_ = false;
    float lowerDeadZone_ = 0.0f;
    float upperDeadZone_ = 1.0f;
};

} // namespace inputkit
