/*
 * Looks the presets up through PersistentService at every call, keeping no pointer here.
 */
#include "game/input/HudPresets.h"

#include "game/core/PersistentService.h"

namespace gloamwick {

HudPresets* HudPresets::Find() {
    return PersistentService<HudPresets>();
}

} // namespace gloamwick
