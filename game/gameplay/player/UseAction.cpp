/*
 * Uses one interactable per press, a forced one ahead of the one in the sensor's slot.
 */
#include "game/gameplay/player/UseAction.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/gameplay/interaction/InteractionSensor.h"

namespace gloamwick {

GLOAMWICK_CLASS(UseAction, PlayerAction) {}

void UseAction::Awake() {
    PlayerAction::Awake();
    Sensor = gameObject()->GetComponentInChildren<InteractionSensor>(true);
}

void UseAction::Perform() {
    if (Blocked) return;
    // The base's version is named because this class's override calls Perform and would recurse
    // without end.
    PlayerAction::MarkPerforming();
    if (Interactable* forced = ForcedInteractable.get()) {
        // Cleared before the call, so a use that forces another interactable does not lose it.
        ForcedInteractable = nullptr;
        forced->Use();
        return;
    }
    Interactable* target = Sensor ? Sensor->UseSlot.get() : nullptr;
    if (target == nullptr || target->PromptType == Interactable::kContainer) return;
    target->Use();
}

void UseAction::VisitFields(engine::FieldVisitor& v) {
    PlayerAction::VisitFields(v);
    v.Field("ForcedInteractable", ForcedInteractable);
}

} // namespace gloamwick
