#include "game/core/ColorPalette.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"

namespace gloamwick {

// Registered with the core library, which every game library and the persistent object build on.
GLOAMWICK_CLASS(ColorPalette, engine::MonoBehaviour) {}

} // namespace gloamwick
