#pragma once
#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"

#include <vector>

namespace gloamwick {

// A PrefabPool whose copies are reached through their component of type T. It prunes copies that
// someone destroyed, as PrefabPool does, rather than failing on them. A prefab without a T (or no
// prefab) is refused once, with an error line naming it: the pool then makes no copies and has none
// free.
template <class T> class ComponentPool : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> Prefab;
    engine::Ref<engine::Transform> Parent;
    int Size = 10;
    bool Growable = true;
    std::vector<engine::Ref<T>> Items;

    void Start() override {
        Items.clear();
        for (int i = 0; i < Size && Usable(); ++i)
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
        if (!Usable()) return nullptr;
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

    // One new inactive copy's component; nullptr for a refused prefab.
    T* CreateItem() {
        if (!Usable()) return nullptr;
        engine::GameObject* copy = Parent ? engine::Object::Instantiate(Prefab.get(), Parent.get())
                                          : engine::Object::Instantiate(Prefab.get());
        copy->SetActive(false);
        return copy->GetComponent<T>();
    }

  private:
    // Whether the prefab has a T; said once per prefab.
    bool Usable() {
        if (checked_ && checkedPrefab_ == Prefab.get()) return usable_;
        checked_ = true;
        checkedPrefab_ = Prefab.get();
        usable_ = Prefab && Prefab->template GetComponent<T>() != nullptr;
        if (!usable_)
            engine::Debug::LogError(
                name() + ": the pool's prefab " +
                (Prefab ? "'" + Prefab->name() + "' has no " + engine::ClassRegistry::ShortName(typeid(T))
                        : std::string("is missing")) +
                "; it makes no copies");
        return usable_;
    }
    bool checked_ = false;
    engine::GameObject* checkedPrefab_ = nullptr;
    bool usable_ = false;
};

} // namespace gloamwick
