#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/gameplay/interaction/Interactable.h"

namespace gloamwick {

// The player's reach: the nearest touched and unblocked interactable per slot. For now the slots are
// only what the pick-up, drop and use actions read; the sensor's issue fills them from its trigger
// (choosing, prompts, line tests).
class InteractionSensor : public engine::MonoBehaviour {
  public:
    // The carriable object (prompt type 3) within reach, or none.
    engine::Ref<Interactable> CarrySlot;
    // The interactable of any other prompt type within reach, or none.
    engine::Ref<Interactable> UseSlot;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
