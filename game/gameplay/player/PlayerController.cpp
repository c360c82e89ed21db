/*
 * Turns game events into changes of the player's state. Start looks up the components, resets the
 * shared flags, subscribes the handlers and builds the state machine that Update then ticks; the
 * handlers mostly just store what the next state needs and switch to it. The motor runs a machine
 * of its own, and a teleport request drives both. Facing remembers the direction the collider
 * outline was last matched to, so the outline is touched only on a turn.
 */
#include "game/gameplay/player/PlayerController.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/gameplay/cleaning/CleaningTool.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/GameDirection.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/IEnemyManager.h"
#include "game/gameplay/player/PlayerAchievements.h"
#include "game/gameplay/player/PlayerAction.h"
#include "game/gameplay/player/PlayerActionInput.h"
#include "game/gameplay/player/PlayerMotor.h"
#include "game/gameplay/player/PlayerStates.h"
#include "game/input/ControlsManager.h"

namespace gloamwick {

GLOAMWICK_CLASS(PlayerController, engine::MonoBehaviour, ControlledPlayer) {
    GLOAMWICK_METHOD(PlayerController, OnCaught);
    GLOAMWICK_METHOD(PlayerController, PlayPose);
    GLOAMWICK_METHOD(PlayerController, Unlock);
}

void PlayerController::Start() {
    Motor = GetComponent<PlayerMotor>();
    Animator = gameObject()->GetComponentInChildren<DirectionalSpineAnimator>();
    Tool = gameObject()->GetComponentInChildren<CleaningTool>();
    // Emptied first, so that a repeated Start does not list the actions twice.
    Switchables.clear();
    for (PlayerAction* action : gameObject()->GetComponents<PlayerAction>())
        Switchables.emplace_back(action);
    ChildSwitchable = gameObject()->GetComponentInChildren<InteractionSensor>();
    DirectionalCollider = GetComponent<engine::PolygonCollider2D>();
    // The flags are static and outlive the object, so a new player has to overwrite what the last
    // one left behind.
    active_ = true;
    hidden_ = false;
    locked_ = false;
    Facing = FacingDirection::None;
    Subscribe();
    // A repeated Start keeps the existing machine together with its current state.
    if (Machine) return;
    Machine = std::make_unique<StateMachine<PlayerController>>(this, std::make_unique<PlayerDefaultState>());
    Machine->AddState(std::make_unique<PlayerHiddenState>());
    Machine->AddState(std::make_unique<PlayerOverStainState>());
    Machine->AddState(std::make_unique<PlayerKnockedDownState>());
    Machine->AddState(std::make_unique<PlayerTeleportState>());
    Machine->AddState(std::make_unique<PlayerCleaningState>());
    Machine->AddState(std::make_unique<PlayerExitState>());
}

void PlayerController::Update() {
    if (Machine) Machine->Update(engine::Time::deltaTime());
}

void PlayerController::OnDisable() {
    Unsubscribe();
}

void PlayerController::Subscribe() {
    // Without this test a repeated Start would make every handler run twice for one event.
    if (subscribed_) return;
    GameEvents::add_CleanActionChanged({this, &PlayerController::OnToolButton});
    GameEvents::add_HidingChanged({this, &PlayerController::OnHideToggled});
    GameEvents::add_PlayerHit({this, &PlayerController::OnKnockedDown});
    GameEvents::add_CarryChanged({this, &PlayerController::OnCarryChanged});
    GameEvents::add_TeleportRequested({this, &PlayerController::OnTeleportRequested});
    GameEvents::add_TeleportFinished({this, &PlayerController::Unlock});
    subscribed_ = true;
}

void PlayerController::Unsubscribe() {
    if (!subscribed_) return;
    GameEvents::remove_CleanActionChanged({this, &PlayerController::OnToolButton});
    GameEvents::remove_HidingChanged({this, &PlayerController::OnHideToggled});
    GameEvents::remove_PlayerHit({this, &PlayerController::OnKnockedDown});
    GameEvents::remove_CarryChanged({this, &PlayerController::OnCarryChanged});
    GameEvents::remove_TeleportRequested({this, &PlayerController::OnTeleportRequested});
    GameEvents::remove_TeleportFinished({this, &PlayerController::Unlock});
    subscribed_ = false;
}

// ---- hub handlers -----------------------------------------------------------------------------

void PlayerController::OnToolButton(bool active) {
    if (active)
        Machine->ChangeState<PlayerCleaningState>();
    else
        Machine->ChangeState<PlayerDefaultState>();
}

void PlayerController::OnHideToggled(bool, HidingSpot*) {
    // The flag the spot has set decides, not the event's argument.
    if (!IsHidden()) {
        Machine->ChangeState<PlayerDefaultState>();
        return;
    }
    // Counts down to a single report: starting from 5, the fifth hide in sight brings the counter
    // to 0 and reports, and from then on the first test fails.
    if (HidesWhileSeenLeft > 0 && IEnemyManager::PlayerSeen()) {
        --HidesWhileSeenLeft;
        if (HidesWhileSeenLeft == 0) ReportAchievement(AchievementId::HiddenInSight);
    }
    Machine->ChangeState<PlayerHiddenState>();
}

void PlayerController::OnKnockedDown(engine::Vector2 direction) {
    // A blow while he is already down changes nothing, so HitDirection stays that of the first
    // blow and the state is not entered afresh.
    if (dynamic_cast<PlayerKnockedDownState*>(Machine->CurrentState) != nullptr) return;
    // Stored before the change, so it is in place when the new state is entered.
    HitDirection = direction;
    Machine->ChangeState<PlayerKnockedDownState>();
}

void PlayerController::OnCarryChanged(bool carrying) {
    if (carrying)
        Facing = GameDirection::FromVector(Animator->Direction); // the outline stays until he turns
    else
        ResetFacing();
}

void PlayerController::OnTeleportRequested(GameEntity*, engine::Vector3 position) {
    Machine->ChangeState<PlayerTeleportState>();
    Motor->TeleportTo(position);
}

void PlayerController::Unlock() {
    EnableSwitchables();
    Machine->ChangeState<PlayerDefaultState>();
    // Cleared last, so code that runs during the state change can still read the player as locked.
    locked_ = false;
}

// ---- operations -------------------------------------------------------------------------------

void PlayerController::EnterExit(bool hidden) {
    // Set before the change, so IsHidden gives the new value while the exit state is entered.
    hidden_ = hidden;
    Machine->ChangeState<PlayerExitState>();
}

void PlayerController::OnCaught() {
    // This alone makes CanBeSeenFrom answer false and the button dispatcher ignore presses; the
    // state machine is left as it is.
    active_ = false;
    if (ControlsManager* controls = GameManager::ControlsManager()) controls->EnterRestrictedInput();
}

bool PlayerController::CanBeSeenFrom(engine::Vector2 point) const {
    if (Invisible || IsHidden() || IsLocked() || !IsActive()) return false;
    // The flags have been tested by now, so the physics query runs only for a player who could be
    // seen at all. RequireBody fetches the body if the motor has not done so yet.
    const engine::Vector2 body = Motor->RequireBody().position();
    return !engine::Physics2D::Linecast(point, body, SightBlockers);
}

void PlayerController::PlayPose() {
    Animator->Apply(CharacterAnimation::Pose, false, CharacterSkin::Pose, true,
                    GameDirection::ToVector(FacingDirection::Left));
}

void PlayerController::UpdateFacing(bool cleaning) {
    const FacingDirection facing = GameDirection::FromVector(Animator->Direction);
    // A change of cleaning alone is not noticed here: the remembered facing has to be reset first,
    // or the outline for the other mode is not set until he turns.
    if (facing == Facing) return;
    if (cleaning) {
        // The step back comes before the tool and the cleaning outline are placed, because both
        // reach out in the new direction.
        Motor->BackOffObstacle();
        PlaceTool(facing);
    }
    Facing = facing;
    // Both lists need an entry for every facing, None included, since at() throws on a missing
    // index.
    const FacingColliderPaths& paths = ColliderPaths.at(static_cast<std::size_t>(facing));
    SetColliderPath(cleaning ? paths.Cleaning : paths.Normal);
}

// Setting Facing to None along with the outline makes the next real direction count as a turn.
// With the old facing kept, UpdateFacing would return early and leave the neutral outline on.
void PlayerController::ResetFacing() {
    SetColliderPath(ColliderPaths.at(static_cast<std::size_t>(FacingDirection::None)).Normal);
    Facing = FacingDirection::None;
}

void PlayerController::PlaceTool(FacingDirection facing) {
    const engine::Vector2 offset = ToolOffsets.at(static_cast<std::size_t>(facing)).Offset;
    ToolTransform->SetLocalPosition(engine::Vector3(offset.x, offset.y, 0.0f));
}

void PlayerController::SetColliderPath(const std::vector<engine::Vector2>& path) {
    // Replaces the collider's first path only; any further paths would stay as they are.
    DirectionalCollider->SetPath(0, path);
}

void PlayerController::SetSwitchablesEnabled(bool enabled) {
    // References that have become empty are skipped, so a removed action or sensor does no harm
    // here.
    for (const engine::Ref<PlayerAction>& action : Switchables)
        if (PlayerAction* a = action.get()) a->SetEnabled(enabled);
    if (InteractionSensor* sensor = ChildSwitchable.get()) sensor->SetEnabled(enabled);
}

engine::Coroutine PlayerController::SeenAfterTeleportCheck() {
    // Waits once and asks once: a guard who saw the player during the wait but has lost him by its
    // end does not count.
    co_await engine::WaitForSeconds(kSeenAfterTeleportSeconds);
    if (IEnemyManager::PlayerSeen()) ReportAchievement(AchievementId::Seen);
}

PlayerActionInput* PlayerController::ButtonDispatcher() const {
    return GetComponent<PlayerActionInput>();
}

bool PlayerController::IsPlayerCarrying() const {
    return CarriedObjectHolder::IsCarrying();
}

void PlayerController::SetMovingFlag(bool moving) {
    // Animator is empty until Start has run; a call through ControlledPlayer before then does
    // nothing.
    if (DirectionalSpineAnimator* animator = Animator.get()) animator->SetMovingFlag(moving);
}

// The references that Start looks up, the machine and the current facing are left out because
// Start sets them again. ToolTransform and TeleportHiddenObject are not looked up there, so they
// have to come from the data.
void PlayerController::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("SightBlockers", SightBlockers);
    v.Field("TeleportHiddenObject", TeleportHiddenObject);
    v.Field("ColliderPaths", ColliderPaths);
    v.Field("ToolOffsets", ToolOffsets);
    v.Field("ToolTransform", ToolTransform);
    v.Field("HidesWhileSeenLeft", HidesWhileSeenLeft);
    v.Field("OverStainTimeLeft", OverStainTimeLeft);
    v.Field("Invisible", Invisible);
}

} // namespace gloamwick
