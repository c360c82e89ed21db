/*
 * Starts a conversation from a trigger area and closes the area afterwards. Start first decides
 * whether the object stays in the scene, then opens the blockers and takes the events.
 * OnTriggerExit2D is the one closing step, reached by walking out and, through CloseOnPlayer, by
 * hiding or a teleport. PlayerCollider is set from entry to closing and tells those events whether
 * there is anything to close.
 */
#include "game/guards/DialogueTrigger.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/physics2d/Collider2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentService.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/guards/DialogueWatcher.h"
#include "kits/behaviour/GraphOwner.h"

namespace gloamwick {

GLOAMWICK_CLASS(DialogueTrigger, engine::MonoBehaviour) {}

void DialogueTrigger::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Controller", Controller);
    visitor.Field("PlaysOnReload", PlaysOnReload);
    visitor.Field("Blockers", Blockers);
}

void DialogueTrigger::Start() {
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->Mode != 0) {
        engine::Object::Destroy(gameObject());
        return;
    }
    const SceneLoader* loader = PersistentService<SceneLoader>();
    // Without a scene loader the scene counts as loaded for the first time.
    if (!PlaysOnReload && loader != nullptr && loader->IsReload()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    OwnCollider = GetComponent<engine::Collider2D>();
    // In an interstitial scene the area starts switched off and comes on after kReenableDelay, 0.2
    // seconds.
    if (SceneIndex::IsInterstitial() && OwnCollider) {
        OwnCollider->SetEnabled(false);
        StartCoroutine(EnableAfterDelay());
    }
    // Done before the controller check, so a trigger without a controller still leaves the way
    // open.
    for (const auto& blocker : Blockers)
        if (blocker) blocker->SetEnabled(false);
    if (!Controller) {
        engine::Debug::LogError("DialogueTrigger: no dialogue controller on " + gameObject()->name());
        return;
    }
    GameEvents::add_TeleportRequested({this, &DialogueTrigger::OnTeleportRequested});
    GameEvents::add_HidingChanged({this, &DialogueTrigger::OnHidingChanged});
    subscribed_ = true;
}

void DialogueTrigger::OnDestroy() {
    // Start can return before it subscribes, and then there is nothing to remove.
    if (!subscribed_) return;
    GameEvents::remove_TeleportRequested({this, &DialogueTrigger::OnTeleportRequested});
    GameEvents::remove_HidingChanged({this, &DialogueTrigger::OnHidingChanged});
    subscribed_ = false;
}

engine::Coroutine DialogueTrigger::EnableAfterDelay() {
    engine::Ref<DialogueTrigger> self(this);
    co_await engine::WaitForSeconds(kReenableDelay);
    // The trigger may be gone after the wait, so self is tested before a member is read.
    if (self && OwnCollider) OwnCollider->SetEnabled(true);
}

void DialogueTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag(kPlayerTag)) return;
    PlayerCollider = other;
    if (!Controller) return;
    if (Controller->isRunning()) OnTriggerExit2D(PlayerCollider.get());
    Controller->StartDialogue();
}

void DialogueTrigger::OnTriggerExit2D(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag(kPlayerTag)) return;
    PlayerCollider = nullptr;
    if (OwnCollider) OwnCollider->SetEnabled(false);
    bool overlapping = false;
    for (const auto& blocker : Blockers) {
        if (!blocker) continue;
        // Switched on before its bounds are read, as a switched-off collider has no extent to
        // intersect.
        blocker->SetEnabled(true);
        overlapping = overlapping || other->bounds().Intersects(blocker->bounds());
    }
    const bool running = Controller && Controller->isRunning();
    // The first actor is silenced only when no conversation runs and the player touches none of
    // the blockers just raised.
    if (!running && !overlapping && Controller)
        DialogueWatcher::StopFirstActorTalking(Controller->behaviour());
}

void DialogueTrigger::CloseOnPlayer() {
    // Empty before entry and after closing, so a hide or teleport at those times does nothing.
    if (PlayerCollider) OnTriggerExit2D(PlayerCollider.get());
}

void DialogueTrigger::OnTeleportRequested(GameEntity*, engine::Vector3) {
    CloseOnPlayer();
}

void DialogueTrigger::OnHidingChanged(bool, HidingSpot*) {
    CloseOnPlayer();
}

} // namespace gloamwick
