#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace gloamwick {

// Item lists by level: every tier whose threshold the level reaches.
class TieredItemList : public engine::MonoBehaviour {
  public:
    struct Tier {
        std::int32_t Threshold = 0;
        std::vector<engine::Ref<engine::GameObject>> Items;
        void VisitFields(engine::FieldVisitor& v);
    };
    // In rising order of threshold.
    std::vector<Tier> Tiers;

    std::vector<engine::GameObject*> ItemsUpTo(int level) const;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
