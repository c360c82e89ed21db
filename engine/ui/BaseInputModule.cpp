#include "engine/ui/BaseInputModule.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

EventSystem* BaseInputModule::eventSystem() const {
    return GetComponent<EventSystem>();
}

void BaseInputModule::ActivateModule() {
    EventSystem* system = eventSystem();
    if (system == nullptr) return;
    if (system->currentSelectedGameObject() == nullptr && system->firstSelectedGameObject() != nullptr)
        system->SetSelectedGameObject(system->firstSelectedGameObject());
}

GLOAMWICK_CLASS(BaseInputModule, MonoBehaviour) {}

} // namespace engine
