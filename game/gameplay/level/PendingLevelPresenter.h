#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace gloamwick {

// Shows what belongs to the level the player is heading for: the prefab of the first entry for the
// scene loader's pending level is placed, and its first child shown a tenth of a second later.
class PendingLevelPresenter : public engine::MonoBehaviour {
  public:
    struct Entry {
        std::int32_t Level = 0;
        engine::Ref<engine::GameObject> Prefab;
        void VisitFields(engine::FieldVisitor& v);
    };
    static constexpr float kRevealDelay = 0.1f;

    std::vector<Entry> Entries;
    // The copy placed, once Start has run.
    engine::Ref<engine::GameObject> Shown;

    void Start() override;
    void Reveal();
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
