#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"

#include <vector>

namespace gloamwick {

// A PrefabPool whose copies are reached through their component of type T. It prunes copies that
// someone destroyed, as PrefabPool does, rather than failing on them.
template <class T> class ComponentPool : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> Prefab;
    engine::Ref<engine::Transform> Parent;
    int Size = 10;
    bool Growable = true;
    std::vector<engine::Ref<T>> Items;

    void Start() override {
        Items.clear();
        for (int i = 0; i < Size; ++i)
            Items.emplace_back(CreateItem());
    }

    void VisitFields(engine::FieldVisitor& visitor) override {
        MonoBehaviour::VisitFields(visitor);
        visitor.Field("Prefab", Prefab);
        visitor.Field("Parent", Parent);
        visitor.Field("Size", Size);
        visitor.Field("Growable", Growable);
        visitor.Field("Items", Items);
    }

    // A free copy's component, or nullptr when a fixed pool has none.
    T* GetFree() {
        std::erase_if(Items, [](const engine::Ref<T>& item) { return !item; });
        if (!Growable)
            while (static_cast<int>(Items.size()) < Size)
                Items.emplace_back(CreateItem());
        for (const auto& item : Items)
            if (!item->gameObject()->activeInHierarchy()) return item.get();
        if (!Growable) return nullptr;
        T* created = CreateItem();
        Items.emplace_back(created);
        return created;
    }

    // One new inactive copy's component.
    T* CreateItem() {
        engine::GameObject* copy = Parent ? engine::Object::Instantiate(Prefab.get(), Parent.get())
                                          : engine::Object::Instantiate(Prefab.get());
        copy->SetActive(false);
        return copy->GetComponent<T>();
    }
};

} // namespace gloamwick
