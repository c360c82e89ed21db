/*
 * Carries out the player's side of each situation: on the way in and out of a state it sets the
 * pose and skin, switches child objects and the cleaning tool, and tells the motor or the game's
 * events. The default and over-stain states hand over to each other through mirrored tests, and
 * cleaning falls back to default once something is carried. Knock-down and teleport make no motor
 * call here, since the motor has twin states of its own for them. Hidden, knocked down, teleport
 * and exit hold no transition, so they last until other code changes the state.
 */
#include "game/gameplay/player/PlayerStates.h"

#include "engine/GameObject.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/core/StateMachine.h"
#include "game/gameplay/cleaning/CleaningTool.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/IEnemyManager.h"
#include "game/gameplay/player/PlayerAchievements.h"
#include "game/gameplay/player/PlayerActionInput.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerMotor.h"

namespace gloamwick {

namespace {

using A = CharacterAnimation;
using S = CharacterSkin;

bool Carrying() {
    return CarriedObjectHolder::IsCarrying();
}

// Accepts null, so an unset TeleportHiddenObject is skipped.
void SwitchObject(engine::GameObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

} // namespace

// ---- default ----------------------------------------------------------------------------------

void PlayerDefaultState::Begin() {
    FsmState::Begin();
    Owner->Motor->EnterDefault();
}

void PlayerDefaultState::CheckTransitions() {
    FsmState::CheckTransitions();
    // These three guards are the exact opposite of the stay condition in PlayerOverStainState.
    // Change both together, or the two states can flip back and forth on unchanged input.
    if (!Owner->Animator->IsMoving()) return;
    if (Carrying()) return;
    if (!Owner->Tool->IsOverStain()) return;
    Machine->ChangeState<PlayerOverStainState>();
}

void PlayerDefaultState::Update(float) {
    // While carrying, the outline follows the facing.
    if (Owner->Animator->IsMoving() && Carrying()) Owner->UpdateFacing(false);
}

// ---- hidden -----------------------------------------------------------------------------------

void PlayerHiddenState::Begin() {
    FsmState::Begin();
    PlayerController& player = *Owner;
    player.Motor->SetHidden(true);
    player.Animator->Apply(A::Normal, false, S::Configured, true, player.Animator->Direction);
    player.DisableSwitchables();
    player.Animator->SetShownDrawn(false);
}

void PlayerHiddenState::End() {
    FsmState::End();
    Owner->EnableSwitchables();
    Owner->Animator->SetShownDrawn(true);
    // The motor goes last: its hidden state's End moves the player to the exit marker and makes a
    // noise, and by then he is drawn again and his switchables are on.
    Owner->Motor->SetHidden(false);
}

// ---- over a stain -----------------------------------------------------------------------------

void PlayerOverStainState::Begin() {
    FsmState::Begin();
    Owner->Motor->EnterOverStain();
    Owner->Animator->Apply(A::OverStain, true, S::Configured, true, Owner->Animator->Direction);
}

void PlayerOverStainState::CheckTransitions() {
    FsmState::CheckTransitions();
    if (!Carrying() && Owner->Animator->IsMoving() && Owner->Tool->IsOverStain()) return;
    Machine->ChangeState<PlayerDefaultState>();
}

// Time is charged only on leaving, each stay in one piece. With 10 seconds left, stays of 4 and 7
// leave 6 and then -1, so the second exit reports.
void PlayerOverStainState::End() {
    FsmState::End();
    PlayerController& player = *Owner;
    // The budget only ever falls: once it is spent, every later exit reports again.
    player.OverStainTimeLeft -= Machine->TimeInState;
    if (player.OverStainTimeLeft <= 0.0f) ReportAchievement(AchievementId::StainTimeout);
    DirectionalSpineAnimator& animator = *player.Animator;
    animator.Apply(Carrying() ? A::Carrying : A::Normal, animator.IsMoving(), animator.Skin, true,
                   animator.Direction);
}

// ---- knocked down -----------------------------------------------------------------------------

void PlayerKnockedDownState::Begin() {
    FsmState::Begin();
    PlayerController& player = *Owner;
    DownReported = false;
    if (InteractionSensor* sensor = player.ChildSwitchable.get()) sensor->SetEnabled(false);
    // The circle's centre is shifted along the blow: a HitDirection of (1, 0) makes it span x from
    // 0 to 2 in the player's local space.
    auto* fallen = player.gameObject()->AddComponent<engine::CircleCollider2D>();
    fallen->SetOffset(player.HitDirection);
    fallen->SetRadius(1.0f);
    DirectionalSpineAnimator& animator = *player.Animator;
    const engine::Vector2 hit = player.HitDirection;
    // Carrying takes precedence over the blow's direction. A zero blow gives no direction to fall
    // in, so the current one is kept.
    if (Carrying())
        animator.Apply(A::KnockedDownCarrying, false, S::KnockedDownCarrying, true, hit);
    else if (hit.x == 0.0f && hit.y == 0.0f)
        animator.Apply(A::KnockedDown, false, S::KnockedDown, true, animator.Direction);
    else
        animator.Apply(A::KnockedDownHit, false, S::KnockedDownHit, true, hit);
    animator.SetLocked(true);
    if (SceneLoader* loader = GameManager::SceneLoader()) loader->SetRetryCount(loader->RetryCount + 1);
}

void PlayerKnockedDownState::Update(float) {
    // Updates go on after the limit has passed; the flag keeps it to one event per knock-down.
    if (DownReported || Machine->TimeInState <= PlayerController::kDownSeconds) return;
    DownReported = true;
    GameEvents::RaisePlayerDown();
}

// ---- teleport ---------------------------------------------------------------------------------

void PlayerTeleportState::OnInitialized() {
    FsmState::OnInitialized();
    // Looked up before Begin switches the object off; End uses the same reference to switch it
    // back on.
    HiddenChild = Owner->gameObject()->GetComponentInChildren<CleaningTool>();
}

void PlayerTeleportState::Begin() {
    FsmState::Begin();
    PlayerController& player = *Owner;
    SwitchObject(player.TeleportHiddenObject.get(), false);
    player.DisableSwitchables();
    if (CleaningTool* hidden = HiddenChild.get()) hidden->gameObject()->SetActive(false);
    SeenAtStart = IEnemyManager::PlayerSeen();
}

void PlayerTeleportState::End() {
    FsmState::End();
    PlayerController& player = *Owner;
    SwitchObject(player.TeleportHiddenObject.get(), true);
    if (CleaningTool* hidden = HiddenChild.get()) hidden->gameObject()->SetActive(true);
    if (!SeenAtStart) return;
    // Stops a check still running from an earlier teleport, but also every other coroutine on the
    // controller.
    player.StopAllCoroutines();
    player.StartCoroutine(player.SeenAfterTeleportCheck());
}

// ---- cleaning ---------------------------------------------------------------------------------

void PlayerCleaningState::Begin() {
    FsmState::Begin();
    PlayerController& player = *Owner;
    player.Tool->StartLoop();
    player.Motor->EnterCleaning();
    player.Animator->Apply(A::Cleaning, player.Animator->IsMoving(), S::Cleaning, true,
                           player.Animator->Direction);
    GameEvents::RaiseCleaningStarted();
}

void PlayerCleaningState::CheckTransitions() {
    FsmState::CheckTransitions();
    if (Carrying()) Machine->ChangeState<PlayerDefaultState>();
}

void PlayerCleaningState::Update(float) {
    PlayerController& player = *Owner;
    CleaningTool& tool = *player.Tool;
    PlayerMotor& motor = *player.Motor;
    player.UpdateFacing(true);
    // Standing still wipes nothing and leaves the motor's speed as it was.
    if (!player.Animator->IsMoving()) {
        tool.SetActiveSound(false);
        return;
    }
    // Wipe's answer picks both sound and speed. On false, only the cleaning speed is turned back
    // to walking, so a speed set elsewhere stays.
    if (tool.Wipe()) {
        tool.SetActiveSound(true);
        if (motor.Speed != motor.CleaningSpeed) motor.SetSpeed(motor.CleaningSpeed);
        return;
    }
    // Both sides of the comparison are clamped speeds, so walking speed does come back.
    if (motor.Speed == motor.CleaningSpeed) motor.SetSpeed(motor.WalkSpeed);
    tool.SetActiveSound(false);
}

void PlayerCleaningState::End() {
    FsmState::End();
    PlayerController& player = *Owner;
    player.Tool->StopLoop();
    DirectionalSpineAnimator& animator = *player.Animator;
    // A skin put on by other code in the meantime is left alone. The motor is not touched here;
    // the next state's Begin switches it, as PlayerDefaultState does through EnterDefault.
    if (animator.Skin == S::Cleaning)
        animator.Apply(A::Normal, animator.IsMoving(), S::Configured, true, animator.Direction);
    player.PlaceTool(FacingDirection::None);
    player.ResetFacing();
    GameEvents::RaiseCleaningStopped();
}

// ---- exit -------------------------------------------------------------------------------------

void PlayerExitState::Begin() {
    FsmState::Begin();
    PlayerController& player = *Owner;
    player.Motor->EnterExit();
    player.Animator->ApplyKeepSkin(A::Normal, false, true, player.Animator->Direction);
    player.DisableSwitchables();
    // A player who is hidden when the exit begins stays undrawn.
    player.Animator->SetShownDrawn(!PlayerController::IsHidden());
    if (PlayerActionInput* buttons = player.ButtonDispatcher()) buttons->SetEnabled(false);
}

} // namespace gloamwick
