#pragma once
#include "game/core/ComponentPool.h"
#include "game/gameplay/level/TimedAnimation.h"

namespace gloamwick {

// A pool of timed animations (countdown markers), set up in the scene.
class SpecialisedPool : public ComponentPool<TimedAnimation> {};

} // namespace gloamwick
