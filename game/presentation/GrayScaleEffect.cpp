#include "game/presentation/GrayScaleEffect.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(GrayScaleEffect, MaterialImageEffect) {}

} // namespace gloamwick
