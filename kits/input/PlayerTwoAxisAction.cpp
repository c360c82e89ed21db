/*
 * Turns the values of four actions into a vector, reshapes its length by the dead zone unless raw,
 * and keeps the previous result for comparison.
 */
#include "kits/input/PlayerTwoAxisAction.h"

#include "kits/input/PlayerAction.h"

#include <algorithm>

namespace inputkit {

PlayerTwoAxisAction::PlayerTwoAxisAction(PlayerAction* negativeX, PlayerAction* positiveX,
                                         PlayerAction* negativeY, PlayerAction* positiveY)
    : negativeX_(negativeX), positiveX_(positiveX), negativeY_(negativeY), positiveY_(positiveY) {}

void PlayerTwoAxisAction::ClearInputState() {
    value_ = lastValue_ = engine::Vector2::zero();
    state_ = lastState_ = false;
}

void PlayerTwoAxisAction::Update() {
    engine::Vector2 value(positiveX_->Value() - negativeX_->Value(),
                          positiveY_->Value() - negativeY_->Value());
    if (!raw_) {
        const float length = value.magnitude();
        const float range = upperDeadZone_ - lowerDeadZone_;
        // With a lower zone of 0 or more this also catches a zero vector, which has no length to
        // divide by below.
        if (length <= lowerDeadZone_ || range <= 0.0f) {
            value = engine::Vector2::zero();
        } else {
            // Only the length changes, not the direction. Zones of 0.2 and 0.8 turn a length of
            // 0.5 into 0.5 and one of 0.9 into 1; the default zones turn (1, 1) into about (0.71,
            // 0.71).
            const float shaped = (std::min(length, upperDeadZone_) - lowerDeadZone_) / range;
            value = value * (shaped / length);
        }
    }
    lastValue_ = value_;
    lastState_ = state_;
    value_ = value;
    state_ = value.x != 0.0f || value.y != 0.0f;
}

} // namespace inputkit
