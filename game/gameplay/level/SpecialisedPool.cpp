/*
 * Registers the pool with the engine; its behaviour comes from ComponentPool.
 */
#include "game/gameplay/level/SpecialisedPool.h"

#include "engine/ClassRegistry.h"

namespace gloamwick {

GLOAMWICK_CLASS(SpecialisedPool, engine::MonoBehaviour) {}

} // namespace gloamwick
