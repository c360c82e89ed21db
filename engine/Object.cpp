/*
 * Registers each object with World for its lifetime and passes destroy requests on to it. Null or
 * already dead objects are ignored, and World does the actual removal.
 */
#include "engine/Object.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/internal/World.h"

namespace engine {

Object::Object() {
    World::RegisterObject(*this);
}

Object::~Object() {
    World::UnregisterObject(*this);
}

const std::string& Object::name() const {
    return name_;
}

void Object::SetName(std::string name) {
    name_ = std::move(name);
}

void Object::Destroy(Object* object, float delay) {
    if (object == nullptr || ResolveHandle(object->handle()) == nullptr) return;
    World::QueueDestroy(*object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || ResolveHandle(object->handle()) == nullptr) return;
    World::DestroyNow(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    // A component stands for the game object that carries it.
    if (go == nullptr)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (go == nullptr) return;
    if (go->parentObject() != nullptr) {
        Debug::LogWarning(
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    SceneRecord& persistent = World::PersistentScene();
    if (go->scene().handle() == persistent.handle) return;
    // Ownership passes through this local pointer: the object leaves its old owner's list before
    // joining the persistent scene's roots, so two lists never own it at once.
    std::unique_ptr<GameObject> owned = World::TakeFromOwner(*go);
    if (owned) World::GiveToOwner(std::move(owned), nullptr, persistent.handle);
}

} // namespace engine
