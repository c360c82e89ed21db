/*
 * Handles one end of a passage and finds the other through Target. Teleport checks that the player
 * may go, locks him, switches the listed behaviours and raises a teleport request with the arrival
 * point of the ActivationGroup found under the target. The move itself and the release of the lock
 * are left to whoever handles that request. The highlight calls are simply passed on to the
 * target.
 */
#include "game/gameplay/interaction/ActivationGroup.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/PlayerController.h"

namespace gloamwick {

GLOAMWICK_CLASS(ActivationGroup, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(HighlightTarget);
    GLOAMWICK_METHOD(UnhighlightTarget);
    GLOAMWICK_METHOD(ToggleBehaviours);
    GLOAMWICK_METHOD(Teleport);
}

void ActivationGroup::Start() {
    if (!Target) engine::Debug::LogError("ActivationGroup: " + gameObject()->name() + " has no target");
}

void ActivationGroup::HighlightTarget() {
    if (Interactable* target = Target.get()) target->Activate(true, true);
}

void ActivationGroup::UnhighlightTarget() {
    if (Interactable* target = Target.get()) target->Deactivate(true, true);
}

void ActivationGroup::ToggleBehaviours() {
    // Enabling comes first, so a behaviour in both lists ends up disabled. Empty references are
    // skipped.
    for (const auto& behaviour : EnableOnUse)
        if (engine::Behaviour* b = behaviour.get()) b->SetEnabled(true);
    for (const auto& behaviour : DisableOnUse)
        if (engine::Behaviour* b = behaviour.get()) b->SetEnabled(false);
}

engine::Vector3 ActivationGroup::ExitPosition() const {
    // The offset is added as it stands and does not turn with the group.
    return transform()->position() + ExitOffset;
}

void ActivationGroup::Teleport() {
    Interactable* target = Target.get();
    // The lock test also stops a second use from raising another request while the first is under
    // way.
    if (target == nullptr || PlayerController::IsLocked() || !PlayerController::IsActive()) return;
    auto* subject = GetComponentInChildren<GameEntity>();
    auto* exit = target->GetComponentInChildren<ActivationGroup>();
    // Both are the passage's set-up; without them there is nowhere to go, and the player stays free.
    if (subject == nullptr || exit == nullptr) {
        engine::Debug::LogError(
            "ActivationGroup: " + gameObject()->name() +
            (subject == nullptr ? " has no GameEntity" : "'s target has no ActivationGroup"));
        return;
    }
    // Locked only after every check has passed, since an earlier return would leave the player
    // stuck, and before the request, so its listeners already find him locked.
    PlayerController::SetLocked(true);
    ToggleBehaviours();
    GameEvents::RaiseTeleportRequested(subject, exit->ExitPosition());
}

void ActivationGroup::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Target", Target);
    v.Field("ExitOffset", ExitOffset);
    v.Field("EnableOnUse", EnableOnUse);
    v.Field("DisableOnUse", DisableOnUse);
}

} // namespace gloamwick
