#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

#include <vector>

namespace gloamwick {

// Two lists of scene objects kept for the level's content, with a number, a time and a value beside
// them; no component reads them. At awake the lists drop the entries that no longer exist.
class ObjectListHolder final : public engine::MonoBehaviour {
  public:
    int Number = 0;
    float Delay = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> Objects;
    int Value = 0;
    std::vector<engine::Ref<engine::Transform>> Places;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
