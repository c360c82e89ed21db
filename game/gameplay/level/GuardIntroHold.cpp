/*
 * Stages a guard around the story's opening conversation. Start runs a coroutine that either
 * places the guard at once or, after a short wait, stops his behaviour graph and subscribes to two
 * events: the message fade moves him, and the end of the dialogue restarts him and destroys this
 * component. Each waiting flag mirrors its handler's subscription, which lets OnDestroy remove
 * just what is left.
 */
#include "game/gameplay/level/GuardIntroHold.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/SceneLoader.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "kits/behaviour/GraphOwner.h"

namespace gloamwick {

GLOAMWICK_CLASS(GuardIntroHold, engine::MonoBehaviour) {}

void GuardIntroHold::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Guard", Guard);
    v.Field("Place", Place);
}

engine::Coroutine GuardIntroHold::StartRoutine() {
    const SceneLoader* loader = GameManager::SceneLoader();
    const GameManager* game = GameManager::Instance();
    const bool reload = loader != nullptr && loader->IsReload();
    // Without a GameManager the level counts as story, and without a loader it counts as not
    // reloaded, so the hold runs.
    const bool story = game == nullptr || game->Mode == GameMode::Story;
    if (reload || !story) {
        MoveGuardToPlace();
        co_return;
    }
    co_await engine::WaitForSeconds(kHoldDelay);
    behaviour::GraphOwner* guard = Guard.get();
    if (guard == nullptr)
        throw engine::NullReferenceException("GuardIntroHold '" + name() + "' has no guard");
    guard->StopBehaviour();
    if (GridPathMover* mover = guard->GetComponent<GridPathMover>()) mover->Face(-1.0f, -1.0f);
    // Subscribed only once the guard has been found and stopped, so the throw above leaves no
    // handler to remove.
    GameEvents::add_DialogueFinished({this, &GuardIntroHold::OnDialogueFinished});
    GameEvents::add_MessageFadedIn({this, &GuardIntroHold::OnMessageFadedIn});
    waitingForDialogue_ = waitingForMessage_ = true;
}

// Covers both a level that ends mid-conversation and the component's own Destroy; a handler left
// subscribed would be called on a destroyed object.
void GuardIntroHold::OnDestroy() {
    if (waitingForMessage_) GameEvents::remove_MessageFadedIn({this, &GuardIntroHold::OnMessageFadedIn});
    if (waitingForDialogue_) GameEvents::remove_DialogueFinished({this, &GuardIntroHold::OnDialogueFinished});
    waitingForMessage_ = waitingForDialogue_ = false;
}

void GuardIntroHold::MoveGuardToPlace() {
    behaviour::GraphOwner* guard = Guard.get();
    const engine::Transform* place = Place.get();
    if (guard == nullptr || place == nullptr)
        throw engine::NullReferenceException("GuardIntroHold '" + name() + "' has no guard or place");
    const engine::Vector3 at = place->position();
    guard->transform()->SetPosition(at);
    // The body is where physics puts the guard next step: it goes there too.
    if (auto* body = guard->GetComponent<engine::Rigidbody2D>())
        body->SetPosition(engine::Vector2(at.x, at.y));
}

void GuardIntroHold::OnMessageFadedIn() {
    GameEvents::remove_MessageFadedIn({this, &GuardIntroHold::OnMessageFadedIn});
    waitingForMessage_ = false;
    MoveGuardToPlace();
}

void GuardIntroHold::OnDialogueFinished() {
    GameEvents::remove_DialogueFinished({this, &GuardIntroHold::OnDialogueFinished});
    waitingForDialogue_ = false;
    // The guard may be gone by now; the hold is removed either way.
    if (behaviour::GraphOwner* guard = Guard.get()) guard->StartBehaviour();
    engine::Object::Destroy(this);
}

} // namespace gloamwick
