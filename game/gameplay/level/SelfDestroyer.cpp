/*
 * Destroys the whole game object it sits on, not just this component, when DestroySelf is called.
 */
#include "game/gameplay/level/SelfDestroyer.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"

namespace gloamwick {

GLOAMWICK_CLASS(SelfDestroyer, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(DestroySelf);
}

void SelfDestroyer::DestroySelf() {
    engine::Object::Destroy(gameObject());
}

} // namespace gloamwick
