#include "game/guards/DialogueWatcher.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"

namespace gloamwick {

GLOAMWICK_CLASS(DialogueWatcher, engine::MonoBehaviour, DialogueStatus) {}

namespace {
engine::Ref<DialogueWatcher> instance;
}

DialogueWatcher* DialogueWatcher::Instance() {
    if (!instance) instance = engine::Object::FindObjectOfType<DialogueWatcher>();
    return instance.get();
}

void DialogueWatcher::Awake() {
    instance = this;
}

} // namespace gloamwick
