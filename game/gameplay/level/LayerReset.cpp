/*
 * At start, moves its object to layer 0 if the current mode settings ask for it.
 */
#include "game/gameplay/level/LayerReset.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "game/core/ModeSettings.h"

namespace gloamwick {

GLOAMWICK_CLASS(LayerReset, engine::MonoBehaviour) {}

void LayerReset::Start() {
    if (ModeSettings::Current().ResetLayers) gameObject()->SetLayer(0);
}

} // namespace gloamwick
