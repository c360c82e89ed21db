#include "game/gameplay/player/CameraTransition.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/player/HideExitMarker.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerMotor.h"

namespace gloamwick {

GLOAMWICK_CLASS(CameraTransition, PlayerAction) {}

void CameraTransition::Perform() {
    if (Blocked) return;
    PlayerAction::MarkPerforming();
    ViewOpen = true;
    PlayerMotor& motor = *GetComponent<PlayerMotor>();
    motor.SetStopped(true);
    motor.RequireAnimator().SetMoving(false);
    if (HideExitMarker* link = motor.MarkerLink.get()) link->Held = true;
    StartTime = engine::Time::time();
    GameEvents::RaiseCameraTransitionIn();
}

void CameraTransition::Play(int /*kind*/) {
    if (Blocked) return;
    if (ViewOpen) {
        ViewOpen = false;
        OnViewClosed();
    }
    PlayerAction::ClearPerforming();
}

void CameraTransition::Stop() {
    if (Performing) Play(0);
}

void CameraTransition::OnViewClosed() {
    PlayerMotor& motor = *GetComponent<PlayerMotor>();
    if (PlayerController::IsHidden()) {
        // He stays stopped until he leaves the spot.
        if (HideExitMarker* link = motor.MarkerLink.get()) link->Held = false;
    } else {
        motor.SetStopped(false);
    }
    GameEvents::RaiseCameraTransitionOut();
}

void CameraTransition::VisitFields(engine::FieldVisitor& v) {
    PlayerAction::VisitFields(v);
    v.Field("ViewLayers", ViewLayers);
}

} // namespace gloamwick
