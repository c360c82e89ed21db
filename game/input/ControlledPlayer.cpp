#include "game/input/ControlledPlayer.h"

#include "engine/Component.h"
#include "engine/Object.h"

namespace gloamwick {

ControlledPlayer* ControlledPlayer::Find() {
    // Asked every frame by the controls: looked up again only when the scene's objects change.
    static engine::CachedFind<ControlledPlayer> found;
    return found.Get();
}

} // namespace gloamwick
