#include "game/gameplay/level/AnimatedProp.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/IEnemyManager.h"

namespace gloamwick {

GLOAMWICK_CLASS(AnimatedProp, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(UseProp);
    GLOAMWICK_METHOD(Rearm);
}

void AnimatedProp::Awake() {
    if (!Interactable) Interactable = GetComponent<gloamwick::Interactable>();
    if (GameEntity* linked = LinkedEntity.get()) linked->SetActive(false);
    Busy = false;
}

bool AnimatedProp::Trigger() {
    if (Busy) return false;
    Busy = true;
    gloamwick::Interactable* interactable = Interactable.get();
    if (interactable != nullptr && !interactable->Reusable) interactable->SetClosed(true);
    if (GameEntity* linked = LinkedEntity.get();
        linked != nullptr && ReleaseEntityOnTrigger && !IEnemyManager::PlayerSeen())
        linked->SetActive(true);
    return true;
}

void AnimatedProp::Rearm() {
    Busy = false;
    gloamwick::Interactable* interactable = Interactable.get();
    if (interactable != nullptr && !interactable->Reusable) interactable->SetClosed(false);
}

void AnimatedProp::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("ReleaseEntityOnTrigger", ReleaseEntityOnTrigger);
    v.Field("ReleaseEntityOnEnd", ReleaseEntityOnEnd);
    v.Field("LinkedEntity", LinkedEntity);
    v.Field("Interactable", Interactable);
}

} // namespace gloamwick
