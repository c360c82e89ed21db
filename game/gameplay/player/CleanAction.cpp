#include "game/gameplay/player/CleanAction.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/cleaning/CleaningTool.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/PlayerController.h"

namespace gloamwick {

GLOAMWICK_CLASS(CleanAction, PlayerAction) {}

void CleanAction::Awake() {
    PlayerAction::Awake();
    Controller = GetComponent<PlayerController>();
    GameEvents::add_CameraTransitionIn({this, &CleanAction::Stop});
    GameEvents::add_DialogueStarted({this, &CleanAction::Stop});
    subscribed_ = true;
}

void CleanAction::OnDestroy() {
    if (!subscribed_) return;
    GameEvents::remove_CameraTransitionIn({this, &CleanAction::Stop});
    GameEvents::remove_DialogueStarted({this, &CleanAction::Stop});
    subscribed_ = false;
}

void CleanAction::Perform() {
    if (PlayerController::IsHidden() || CarriedObjectHolder::IsCarrying() || Blocked) return;
    Performing = true;
    GameEvents::RaiseCleanActionChanged(true); // the controller is cleaning when this returns
    Controller->Tool->Active = true;
}

void CleanAction::Stop() {
    // The tool is let go when the controller leaves its cleaning state, so a second stop does nothing.
    CleaningTool* tool = Controller->Tool.get();
    if (tool == nullptr || !tool->Active || Blocked) return;
    GameEvents::RaiseCleanActionChanged(false);
    Performing = false;
}

} // namespace gloamwick
