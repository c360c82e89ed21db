/*
 * Ties an interactable's offer to whether the player is carrying something. Refresh suspends or
 * resumes it, ShowPrompt refuses with empty hands, and the return from a camera view passes the
 * carry state on to the base class.
 */
#include "game/gameplay/interaction/CarryInteractable.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/PlayerController.h"

namespace gloamwick {

GLOAMWICK_CLASS(CarryInteractable, Interactable) {}

void CarryInteractable::Start() {
    Interactable::Start();
    // Comes after the base start, so the object begins out of offer whatever that did.
    Suspend();
}

void CarryInteractable::Refresh() {
    // Hidden means out of offer whatever the type; the guards' sight does not matter here.
    if (Closed || !CarriedObjectHolder::IsCarrying() || PlayerController::IsHidden() || PlayerOutOfPlay())
        Suspend();
    else
        Resume();
}

bool CarryInteractable::ShowPrompt(bool) {
    const GameManager* game = GameManager::Instance();
    // Runs before the carry test, so in this mode Activate is called even with empty hands.
    if (game != nullptr && game->Mode == GameMode::QuietInteraction) Activate(true, false);
    if (!CarriedObjectHolder::IsCarrying()) return false;
    // The caller's force argument is ignored; the base gets false.
    return Interactable::ShowPrompt(false);
}

void CarryInteractable::OnCameraTransitionOut() {
    RestoreAfterCameraView(CarriedObjectHolder::IsCarrying());
}

} // namespace gloamwick
