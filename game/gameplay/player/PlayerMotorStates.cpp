#include "game/gameplay/player/PlayerMotorStates.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameEvents.h"
#include "game/core/StateMachine.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/player/HideExitMarker.h"
#include "game/gameplay/player/PlayerMotor.h"
#include "game/input/DialogueStatus.h"
#include "game/input/HudPresets.h"

namespace gloamwick {

namespace {

void ShowExitMarker(PlayerMotor& motor, bool shown) {
    if (HideExitMarker* marker = motor.ExitMarker.get()) marker->gameObject()->SetActive(shown);
}

// The HUD's presets for hiding are left alone while a conversation runs.
template <class Apply> void UnlessInDialogue(Apply apply) {
    if (DialogueStatus::DialogueRunning()) return;
    if (HudPresets* hud = HudPresets::Find()) apply(*hud);
}

} // namespace

void PlayerMotorDefaultState::Begin() {
    FsmState::Begin();
    Owner->SetSpeed(Owner->WalkSpeed);
    ShowExitMarker(*Owner, false);
}

void PlayerMotorHiddenState::Begin() {
    FsmState::Begin();
    PlayerMotor& motor = *Owner;
    // A hold set by the camera view survives only when the player is stopped already.
    if (!motor.Stopped)
        if (HideExitMarker* link = motor.MarkerLink.get()) link->Held = false;
    motor.SetStopped(true);
    ShowExitMarker(motor, true);
    motor.ListenForSteps(false); // no movement noises from inside a spot
    UnlessInDialogue([](HudPresets& hud) { hud.ApplyPresetA(); });
}

void PlayerMotorHiddenState::End() {
    FsmState::End();
    PlayerMotor& motor = *Owner;
    engine::Transform& body = *motor.transform();
    if (HideExitMarker* marker = motor.ExitMarker.get()) {
        // The player comes out where the marker stands, facing away from the spot towards it.
        const engine::Vector3 at = marker->transform()->position();
        const engine::Vector2 away = (engine::Vector2(at) - engine::Vector2(body.position())).normalized();
        motor.SetFacing(engine::Vector2(engine::Mathf::Round(away.x), engine::Mathf::Round(away.y)));
        body.SetPosition(engine::Vector3(at.x, at.y, 0.0f));
    }
    const HideExitMarker* link = motor.MarkerLink.get();
    if (link == nullptr || !link->Held) motor.Stopped = false;
    motor.ListenForSteps(true);
    motor.EmitNoise();
    UnlessInDialogue([](HudPresets& hud) { hud.ApplyPresetB(); });
}

void PlayerMotorOverStainState::Begin() {
    FsmState::Begin();
    Owner->AddNoiseBonus(Owner->OverStainNoiseBonus);
    Owner->SetSpeed(Owner->OverStainSpeed);
}

void PlayerMotorOverStainState::End() {
    FsmState::End();
    Owner->AddNoiseBonus(-Owner->OverStainNoiseBonus);
    Owner->SetSpeed(Owner->WalkSpeed);
}

void PlayerMotorCleaningState::Begin() {
    FsmState::Begin();
    Owner->SetSpeed(Owner->CleaningSpeed);
    Owner->AddNoiseBonus(Owner->CleaningNoiseBonus);
    if (Owner->HasInput) Owner->EmitNoise();
}

void PlayerMotorCleaningState::End() {
    FsmState::End();
    Owner->AddNoiseBonus(-Owner->CleaningNoiseBonus);
    Owner->SetSpeed(Owner->WalkSpeed);
}

void PlayerMotorKnockedDownState::Begin() {
    FsmState::Begin();
    PlayerMotor& motor = *Owner;
    engine::Rigidbody2D& body = motor.RequireBody();
    motor.SetSpeed(motor.KnockSpeed);
    body.SetAngularDrag(motor.KnockAngularDrag);
    body.SetDrag(motor.KnockDrag);
    motor.SetSpeedFactor(1.0f);
    motor.SetStopped(true);
    body.SetVelocity(engine::Vector2(0, 0));
    const engine::RaycastHit2D wall = engine::Physics2D::Raycast(body.position(), motor.KnockDirection,
                                                                 motor.KnockWallCheck, motor.ObstacleLayers);
    if (!wall) {
        motor.AddMoveForce(motor.KnockDirection); // one shove along the blow
        return;
    }
    // A wall right behind: the player is set back from it and pushed gently the other way.
    motor.RequireAnimator().HideParts();
    engine::Transform& t = *motor.transform();
    const engine::Vector2 back = motor.KnockDirection * 1.5f;
    t.SetPosition(t.position() - engine::Vector3(back.x, back.y, 0.0f));
    motor.SetSpeed(motor.KnockSpeed / 30.0f);
    motor.AddMoveForce(-motor.KnockDirection);
}

void PlayerMotorTeleportState::Begin() {
    FsmState::Begin();
    engine::Rigidbody2D& body = Owner->RequireBody();
    body.SetVelocity(engine::Vector2(0, 0));
    body.SetPosition(Owner->TeleportTarget);
    Owner->RequireAnimator().SetShownDrawn(false);
}

void PlayerMotorTeleportState::CheckTransitions() {
    FsmState::CheckTransitions();
    if (Machine->TimeInState > PlayerMotor::kTeleportSeconds) Machine->ChangeState<PlayerMotorDefaultState>();
}

void PlayerMotorTeleportState::End() {
    FsmState::End();
    Owner->EmitNoise();
    Owner->RequireAnimator().SetShownDrawn(true);
    // The controller's answer puts it into its default state; that state's call back into the motor
    // finds the motor still teleporting and changes nothing.
    GameEvents::RaiseTeleportFinished();
}

void PlayerMotorExitState::Begin() {
    FsmState::Begin();
    Owner->SetStopped(true);
    Owner->ListenForSteps(false);
}

} // namespace gloamwick
