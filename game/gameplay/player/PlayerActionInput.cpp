/*
 * Routes press and release events to the player's actions for as long as the component is enabled.
 * The three button codes share one path through ActionFor, while the left trigger drives the
 * camera view on a path of its own. While the camera action is performing, both presses and
 * releases of the buttons are dropped, which is why opening the view clears the right trigger's
 * action itself.
 */
#include "game/gameplay/player/PlayerActionInput.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/gameplay/player/CameraTransition.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/input/ControlsManager.h"

namespace gloamwick {

GLOAMWICK_CLASS(PlayerActionInput, engine::MonoBehaviour) {}

namespace {
bool IsButton(ActionCode code) {
    return code == ActionCode::Primary || code == ActionCode::RightTrigger || code == ActionCode::Secondary;
}
} // namespace

void PlayerActionInput::OnEnable() {
    GameEvents::add_ActionPressed({this, &PlayerActionInput::OnActionPressed});
    GameEvents::add_ActionReleased({this, &PlayerActionInput::OnActionReleased});
}

void PlayerActionInput::OnDisable() {
    GameEvents::remove_ActionPressed({this, &PlayerActionInput::OnActionPressed});
    GameEvents::remove_ActionReleased({this, &PlayerActionInput::OnActionReleased});
}

// Call this only with a code that IsButton accepts: anything else falls into the default case and
// would reach the secondary action.
PlayerAction& PlayerActionInput::ActionFor(ActionCode code) const {
    switch (code) {
    case ActionCode::Primary:
        return *PrimaryAction;
    case ActionCode::RightTrigger:
        return *RightTriggerAction;
    default:
        return *SecondaryAction;
    }
}

void PlayerActionInput::OnActionPressed(ActionCode code) {
    // Only presses are held back by these flags. Releases still pass, so an action that was
    // running when the player was locked or caught can end.
    if (!PlayerController::IsActive() || PlayerController::IsLocked()) return;
    if (IsButton(code)) {
        if (CameraAction->IsPerforming()) return; // the camera view owns the buttons
        ActionFor(code).MarkPerforming();
    } else if (code == ActionCode::LeftTrigger) {
        CameraAction->MarkPerforming();
        RightTriggerAction->ClearPerforming(); // opening the view lets go of the right trigger
    }
}

void PlayerActionInput::OnActionReleased(ActionCode code) {
    if (IsButton(code)) {
        if (CameraAction->IsPerforming()) return;
        ActionFor(code).ClearPerforming();
        if (code == ActionCode::Secondary)
            if (ControlsManager* controls = GameManager::ControlsManager())
                StartCoroutine(controls->RestoreControlsAfterRelease());
    } else if (code == ActionCode::LeftTrigger) {
        CameraTransition& camera = *CameraAction;
        camera.Play(false);
        // Zero means that no timed view is running. The reset below keeps a second release from
        // counting the same time again; a view of 90 seconds adds 90 / 60 = 1.5.
        if (camera.StartTime != 0.0f) {
            // The minutes spent looking at the level count towards an achievement.
            if (LevelManager* levels = GameManager::LevelManager())
                levels->AddTotal((engine::Time::time() - camera.StartTime) / 60.0f);
            camera.StartTime = 0.0f;
        }
    }
}

void PlayerActionInput::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("SecondaryAction", SecondaryAction);
    v.Field("PrimaryAction", PrimaryAction);
    v.Field("CameraAction", CameraAction);
    v.Field("RightTriggerAction", RightTriggerAction);
}

} // namespace gloamwick
