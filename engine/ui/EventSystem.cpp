/*
 * Keeps a shared list of enabled event systems, a selection for each system, and the input module
 * that system runs. OnEnable and OnDisable maintain the list, and its last live entry is the
 * current system; Update does nothing in the others. The current one picks the first enabled
 * module on its object, swaps modules if that choice changed, then lets the module process the
 * frame.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Enabled event systems, the current one last.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}
} // namespace

EventSystem* EventSystem::current() {
    auto& systems = Enabled();
    // Dead references are dropped from the back, so the system enabled before them becomes current
    // again.
    while (!systems.empty() && !systems.back())
        systems.pop_back();
    return systems.empty() ? nullptr : systems.back().get();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selecting_) return;
    if (selected == selected_.get()) return;
    selecting_ = true;
    BaseEventData data(this);
    if (GameObject* old = selected_.get())
        for (Selectable* s : old->GetComponents<Selectable>())
            s->ShowSelected(false);
    // Runs before selected_ changes, so a deselect handler still reads the old object as the
    // selection, while a select handler reads the new one.
    ExecuteEvents::Deselect(selected_.get(), data);
    selected_ = selected;
    if (GameObject* now = selected_.get())
        for (Selectable* s : now->GetComponents<Selectable>())
            s->ShowSelected(true);
    ExecuteEvents::Select(selected_.get(), data);
    selecting_ = false;
}

void EventSystem::OnEnable() {
    Enabled().emplace_back(this);
}

void EventSystem::OnDisable() {
    auto& systems = Enabled();
    std::erase_if(systems, [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
    if (BaseInputModule* module = module_.get()) module->DeactivateModule();
    // Forgetting the module makes the next Update after enabling see a change and activate it
    // again.
    module_ = nullptr;
}

void EventSystem::Update() {
    if (current() != this) return;
    BaseInputModule* active = nullptr;
    for (BaseInputModule* module : GetComponents<BaseInputModule>())
        if (module->isActiveAndEnabled()) {
            active = module;
            break;
        }
    if (active != module_.get()) {
        if (BaseInputModule* old = module_.get()) old->DeactivateModule();
        module_ = active;
        if (active != nullptr) active->ActivateModule();
    }
    if (active != nullptr) active->Process();
}

void EventSystem::VisitFields(FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("firstSelected", firstSelected_);
}

GLOAMWICK_CLASS(EventSystem, MonoBehaviour) {}

} // namespace engine
