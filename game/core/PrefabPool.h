#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

#include <vector>

namespace gloamwick {

// Inactive copies of a prefab made up front, handed out by Get: the first copy that is not active in
// the hierarchy. The taker activates and places it, and gives it back by deactivating it. Copies that
// someone destroyed are dropped; a fixed pool makes new ones to keep its size, a growable pool makes
// one whenever none is free.
class PrefabPool : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> Prefab;
    engine::Ref<engine::Transform> Parent;
    int Size = 10;
    bool Growable = true;
    std::vector<engine::Ref<engine::GameObject>> Items;

    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // A free copy, or nullptr when a fixed pool has none.
    engine::GameObject* Get();
    // One new inactive copy.
    engine::GameObject* CreateItem();
};

} // namespace gloamwick
