/*
 * Marks its object in Awake as one to keep when another scene loads.
 */
#include "game/gameplay/level/KeepAlive.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"

namespace gloamwick {

GLOAMWICK_CLASS(KeepAlive, engine::MonoBehaviour) {}

void KeepAlive::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
}

} // namespace gloamwick
