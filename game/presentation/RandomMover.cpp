/*
 * Chains move tweens, each completion starting the next leg.
 */
#include "game/presentation/RandomMover.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "kits/tween/Shortcuts.h"
#include "kits/tween/Tween.h"

namespace gloamwick {

GLOAMWICK_CLASS(RandomMover, RandomLegs) {}

void RandomMover::Start() {
    Origin = transform()->position();
    NextLeg();
}

void RandomMover::NextLeg() {
    // Measured from Origin, not from the current position, so the legs never add up to a drift.
    Target = Origin + DrawLeg();
    tweenkit::DOMove(transform(), Target, Duration).OnComplete([this] { NextLeg(); });
}

} // namespace gloamwick
