#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

namespace gloamwick {

// The animated marker of a collectible: collecting plays its sequence once for the run of the
// game, remembered in the palette's show-once flags on the persistent object.
class CollectibleDisplay : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Animator> Animator;
    bool Shown = false; // this marker's item was collected during this visit of the scene

    static constexpr const char* kCounter = "Counter";
    static constexpr const char* kStartTrigger = "Start";

    void Awake() override;
    // Nothing when the marker's flag is set already. An index outside the flags throws
    // std::out_of_range naming it.
    void Collect(int index);
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
