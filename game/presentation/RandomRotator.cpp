/*
 * Chains rotation tweens, each completion starting the next turn.
 */
#include "game/presentation/RandomRotator.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "kits/tween/Shortcuts.h"
#include "kits/tween/Tween.h"

namespace gloamwick {

GLOAMWICK_CLASS(RandomRotator, RandomLegs) {}

void RandomRotator::Start() {
    NextTurn();
}

void RandomRotator::NextTurn() {
    // The drawn point is read as three angles: with a Distance of 5, none goes beyond 5 degrees
    // either way.
    TargetAngles = DrawLeg();
    tweenkit::DORotate(transform(), TargetAngles, Duration, tweenkit::RotateMode::Fast).OnComplete([this] {
        NextTurn();
    });
}

} // namespace gloamwick
