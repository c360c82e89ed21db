#include "game/presentation/ColorPalette.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"

namespace gloamwick {

// Registered with the presentation library, which the persistent object's scene loads.
GLOAMWICK_CLASS(ColorPalette, engine::MonoBehaviour) {}

} // namespace gloamwick
