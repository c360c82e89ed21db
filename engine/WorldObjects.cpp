// The world's objects: handles, instance ids and the components in creation order.
#include "engine/internal/World.h"

#include "engine/WorldStats.h"
#include "engine/internal/WorldState.h"

#include <algorithm>

namespace engine {

using detail::W;
using detail::WorldState;

// Gives an object its handle and instance id. Slots are reused, the last freed first, and the
// generation tells their users apart: when the object with handle {5, 3} goes, slot 5 moves to
// generation 4 and the next object there gets {5, 4}. Instance ids count up and do not return with
// the slot.
void World::RegisterObject(Object& object) {
    WorldState& w = W();
    std::uint32_t slot;
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(detail::objectSlots.size());
        detail::objectSlots.push_back({});
    }
    detail::objectSlots[slot].object = &object;
    object.handle_ = {slot, detail::objectSlots[slot].generation};
    object.instanceId_ = w.nextInstanceId++;
}

// With 10 slots and 2 of them free, 10 - 1 - 2 gives 7 objects.
int WorldStats::liveObjects() {
    // Slot 0 is no object's; a freed slot waits in the free list.
    return static_cast<int>(detail::objectSlots.size() - 1 - W().freeSlots.size());
}

void World::UnregisterObject(Object& object) {
    const std::uint32_t slot = object.handle_.slot;
    if (slot == 0 || slot >= detail::objectSlots.size()) return;
    detail::ObjectSlot& s = detail::objectSlots[slot];
    // Only the object that holds the slot may free it, so a repeated call cannot put the slot on
    // the free list twice.
    if (s.object != &object) return;
    s.object = nullptr;
    ++s.generation;
    W().freeSlots.push_back(slot);
}

void World::RegisterComponent(Component& component) {
    WorldState& w = W();
    ++detail::findablesVersion;
    component.creationIndex_ = w.components.size();
    w.components.push_back(&component);
}

// Leaves a null in place of the component, so the creationIndex_ of the others stays right.
// creationOrder closes the gaps later.
void World::UnregisterComponent(Component& component) {
    WorldState& w = W();
    ++detail::findablesVersion;
    if (component.creationIndex_ < w.components.size() &&
        w.components[component.creationIndex_] == &component) {
        w.components[component.creationIndex_] = nullptr;
        ++w.deadComponents;
    }
}

// The list may hold nulls, which callers must skip. With 70 gaps in 200 entries nothing moves, as
// 140 is not over 200; with 101 gaps it is compacted. At 64 gaps or fewer it is left alone,
// whatever its size.
std::vector<Component*>& World::creationOrder() {
    WorldState& w = W();
    // Close the gaps once they are the larger part; indices move, so renumber.
    if (w.deadComponents > 64 && w.deadComponents * 2 > w.components.size()) {
        std::erase(w.components, nullptr);
        for (std::size_t i = 0; i < w.components.size(); ++i)
            w.components[i]->creationIndex_ = i;
        w.deadComponents = 0;
    }
    return w.components;
}

namespace detail {
// Goes up when a component is registered or unregistered and when an object's activeInHierarchy_
// flips, the changes that can alter what IsFindable lets through.
std::uint64_t findablesVersion = 0;
const std::vector<Component*>& ComponentsInCreationOrder() {
    return World::creationOrder();
}
// Only the object's state counts: a component that is switched off on an active object is still
// findable.
bool IsFindable(const Component* component) {
    const GameObject* go = component->gameObject();
    return go != nullptr && go->activeInHierarchy();
}
} // namespace detail

} // namespace engine
