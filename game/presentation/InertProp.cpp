/*
 * Registers a component class whose Start and Update do nothing.
 */
#include "game/presentation/InertProp.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"

namespace gloamwick {

GLOAMWICK_CLASS(InertProp, engine::MonoBehaviour) {}

} // namespace gloamwick
