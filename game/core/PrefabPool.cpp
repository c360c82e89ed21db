/*
 * Keeps a list of prefab copies and lends out inactive ones; Start and Get both add to the list
 * through CreateItem. No loan is recorded: a copy is free whenever it is inactive in the
 * hierarchy, so a taker must activate it before the next Get, which could otherwise return the
 * same copy.
 */
#include "game/core/PrefabPool.h"

#include "engine/ClassRegistry.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(PrefabPool, engine::MonoBehaviour) {}

void PrefabPool::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Prefab", Prefab);
    visitor.Field("Parent", Parent);
    visitor.Field("Size", Size);
    visitor.Field("Growable", Growable);
    visitor.Field("Items", Items);
}

void PrefabPool::Start() {
    Items.clear();
    for (int i = 0; i < Size; ++i)
        Items.emplace_back(CreateItem());
}

engine::GameObject* PrefabPool::CreateItem() {
    engine::GameObject* copy = Parent ? engine::Object::Instantiate(Prefab.get(), Parent.get())
                                      : engine::Object::Instantiate(Prefab.get());
    copy->SetActive(false);
    return copy;
}

engine::GameObject* PrefabPool::Get() {
    // Must come first: the search below dereferences every item without a check.
    std::erase_if(Items, [](const engine::Ref<engine::GameObject>& item) { return !item; });
    // With Size 10 and two copies destroyed, eight are left and two are made here.
    if (!Growable)
        while (static_cast<int>(Items.size()) < Size)
            Items.emplace_back(CreateItem());
    // A copy that is active itself but sits under an inactive parent also counts as free.
    for (const auto& item : Items)
        if (!item->activeInHierarchy()) return item.get();
    if (!Growable) return nullptr;
    engine::GameObject* created = CreateItem();
    Items.emplace_back(created);
    return created;
}

} // namespace gloamwick
