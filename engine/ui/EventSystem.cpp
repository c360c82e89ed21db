#include "engine/ui/EventSystem.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"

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
    while (!systems.empty() && !systems.back()) systems.pop_back();
    return systems.empty() ? nullptr : systems.back().get();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // Selection changes made while one is being made are ignored, as the engine does.
    if (selecting_) return;
    selecting_ = true;
    selected_ = selected;
    selecting_ = false;
}

void EventSystem::OnEnable() { Enabled().emplace_back(this); }

void EventSystem::OnDisable() {
    auto& systems = Enabled();
    std::erase_if(systems, [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
}

GLOAMWICK_CLASS(EventSystem, MonoBehaviour) {}

} // namespace engine
