/*
 * Answers a component's name, tag and transform from the game object it is attached to, and passes
 * changes of the enabled switch on to World. Whether it takes part in the frame depends on its own
 * state and its object's together.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/internal/World.h"

namespace engine {

Component::~Component() {
    World::UnregisterComponent(*this);
}

Transform* Component::transform() const {
    return gameObject_ != nullptr ? gameObject_->transform() : nullptr;
}

// A component is named after its object, as in the engine.
const std::string& Component::name() const {
    return gameObject_ != nullptr ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (gameObject_ != nullptr) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return awake_ && IsSwitchedOn() && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    // The new value is already stored, so on an inactive object the switch is only remembered,
    // without a call to World.
    if (go == nullptr || !go->activeInHierarchy() || IsDestroyPending()) return;
    if (enabled) {
        // A component can be switched on before it has ever woken, so that case takes a separate
        // path.
        if (isAwake())
            World::Enable(*this);
        else
            World::WakeOrEnable(*this);
    } else {
        World::Disable(*this);
    }
}

} // namespace engine
