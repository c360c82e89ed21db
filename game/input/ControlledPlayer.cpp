#include "game/input/ControlledPlayer.h"

#include "engine/Component.h"
#include "engine/Object.h"

namespace gloamwick {

ControlledPlayer* ControlledPlayer::Find() {
    return engine::Object::FindObjectOfType<ControlledPlayer>();
}

} // namespace gloamwick
