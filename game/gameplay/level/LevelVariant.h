#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace gloamwick {

class PlacementHandler;

// An optional or movable piece of a level: it may be removed by chance, lose its parts, or move (with
// its parts) to one of its free placement slots, chosen at random when the level starts.
class LevelVariant : public engine::MonoBehaviour {
  public:
    bool RandomRemoval = false;
    bool RemoveParts = false;
    float Chance = 0.0f;
    std::vector<engine::Ref<engine::Component>> Parts;
    // Higher orders are placed first.
    std::int32_t Order = 0;
    std::vector<engine::Ref<PlacementHandler>> Slots;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

// Told once the level's pieces are placed.
class IVariantsApplied {
  public:
    virtual ~IVariantsApplied() = default;
    virtual void OnVariantsApplied() = 0;
};

// Arranges the level's variants once at its start, before the placement handlers and the progress
// tracker start (so that removed stains stay out of the level's total).
class LevelVariantPruner : public engine::MonoBehaviour {
  public:
    static constexpr int ExecutionOrder = -500;
    void Start() override;
    static void PruneAll();
};

} // namespace gloamwick
