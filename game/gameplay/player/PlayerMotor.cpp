/*
 * Moves the player's body and keeps his facing, speed and noise. Each physics step reads the
 * stick, pushes the body with a force and tells the animator whether there is input; when the
 * animator reports that movement has started, EmitNoise raises the noise event. Update ticks a
 * state machine that the switch methods below steer, and the remaining operations change speed,
 * stopping and placement. Speed and noise are linked: a new speed factor also shifts the noise
 * sum, measured against the factor the animator still holds.
 */
#include "game/gameplay/player/PlayerMotor.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/GameDirection.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/HideExitMarker.h"
#include "game/gameplay/player/IEnemyManager.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerMotorStates.h"
#include "game/gameplay/player/SurfaceZone.h"
#include "game/input/ControlsManager.h"

namespace gloamwick {

GLOAMWICK_CLASS(PlayerMotor, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(PlayerMotor, Halt);
    GLOAMWICK_METHOD(PlayerMotor, EmitNoise);
}

// Fetched on first use, so a caller that comes before Start, such as the controller's sight test,
// still gets the body.
engine::Rigidbody2D& PlayerMotor::RequireBody() {
    if (!Body) Body = GetComponent<engine::Rigidbody2D>();
    return *Body;
}

DirectionalSpineAnimator& PlayerMotor::RequireAnimator() {
    if (!Animator) Animator = GetComponent<DirectionalSpineAnimator>();
    return *Animator;
}

void PlayerMotor::ClampConfiguredSpeeds() {
    // Every speed the motor sets is clamped into the range; clamping the configured ones here as well
    // keeps the comparisons with them (is the player at cleaning speed?) true to what was set.
    for (float* speed : {&WalkSpeed, &KnockSpeed, &CleaningSpeed, &OverStainSpeed})
        *speed = engine::Mathf::Clamp(*speed, MinSpeed, MaxSpeed);
}

void PlayerMotor::Start() {
    RequireBody();
    Transform = transform();
    // Done before the machine is built, so no state starts out from an unclamped speed.
    ClampConfiguredSpeeds();
    ListenForSteps(true);
    ExitMarker = gameObject()->GetComponentInChildren<HideExitMarker>(true);
    Entity = gameObject()->GetComponentInChildren<GameEntity>(true);
    Subscribe();
    Machine = std::make_unique<StateMachine<PlayerMotor>>(this, std::make_unique<PlayerMotorDefaultState>());
    Machine->AddState(std::make_unique<PlayerMotorHiddenState>());
    Machine->AddState(std::make_unique<PlayerMotorOverStainState>());
    Machine->AddState(std::make_unique<PlayerMotorKnockedDownState>());
    Machine->AddState(std::make_unique<PlayerMotorCleaningState>());
    Machine->AddState(std::make_unique<PlayerMotorTeleportState>());
    Machine->AddState(std::make_unique<PlayerMotorExitState>());
}

void PlayerMotor::Subscribe() {
    if (subscribed_) return;
    GameEvents::add_DialogueStarted({this, &PlayerMotor::OnDialogueStarted});
    GameEvents::add_GuardReachedPlayer({this, &PlayerMotor::OnGuardReachedPlayer});
    GameEvents::add_PlayerHit({this, &PlayerMotor::KnockDown});
    subscribed_ = true;
}

void PlayerMotor::Unsubscribe() {
    if (!subscribed_) return;
    GameEvents::remove_DialogueStarted({this, &PlayerMotor::OnDialogueStarted});
    GameEvents::remove_GuardReachedPlayer({this, &PlayerMotor::OnGuardReachedPlayer});
    GameEvents::remove_PlayerHit({this, &PlayerMotor::KnockDown});
    subscribed_ = false;
}

void PlayerMotor::ListenForSteps(bool listen) {
    if (listen == listeningForSteps_) return;
    DirectionalSpineAnimator* animator = Animator ? Animator.get() : GetComponent<DirectionalSpineAnimator>();
    // The flag below is set only once an animator has been found, so a call that came too early
    // can simply be repeated.
    if (animator == nullptr) return;
    Animator = animator;
    if (listen)
        animator->MovementStarted.Add({this, &PlayerMotor::EmitNoise});
    else
        animator->MovementStarted.Remove({this, &PlayerMotor::EmitNoise});
    listeningForSteps_ = listen;
}

void PlayerMotor::Update() {
    if (Machine) Machine->Update(engine::Time::deltaTime());
}

void PlayerMotor::FixedUpdate() {
    // While he is stopped the stick is not read, so HasInput and the animator's moving flag keep
    // the values they had or were given on stopping.
    if (Stopped) return;
    ReadInput(true);
    // Follows the stick, not the body's velocity: a player pushing against a wall still counts as
    // moving, and one who slides without input does not.
    RequireAnimator().SetMoving(HasInput);
}

void PlayerMotor::OnDisable() {
    ListenForSteps(false);
    Unsubscribe();
}

void PlayerMotor::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag(SurfaceZone::kTag)) return;
    // Bonuses add up, so overlapping zones of 0.5 and 0.3 give 0.8 together. Leaving takes off the
    // zone's bonus as it is at that moment, so it must not change while the player stands inside.
    if (const SurfaceZone* zone = other->GetComponent<SurfaceZone>()) AddNoiseBonus(zone->NoiseBonus);
}

void PlayerMotor::OnTriggerExit2D(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag(SurfaceZone::kTag)) return;
    if (const SurfaceZone* zone = other->GetComponent<SurfaceZone>()) AddNoiseBonus(-zone->NoiseBonus);
}

// ---- state switches ---------------------------------------------------------------------------

void PlayerMotor::EnterDefault() {
    if (!Machine) return;
    // A request for the default state does not cut a teleport short. SetHidden(false) leads to the
    // same state without this test.
    if (dynamic_cast<PlayerMotorTeleportState*>(Machine->CurrentState) != nullptr) return;
    Machine->ChangeState<PlayerMotorDefaultState>();
}

void PlayerMotor::SetHidden(bool hidden) {
    if (hidden)
        Machine->ChangeState<PlayerMotorHiddenState>();
    else
        Machine->ChangeState<PlayerMotorDefaultState>();
}

void PlayerMotor::EnterOverStain() {
    Machine->ChangeState<PlayerMotorOverStainState>();
}

void PlayerMotor::EnterCleaning() {
    Machine->ChangeState<PlayerMotorCleaningState>();
}

void PlayerMotor::EnterExit() {
    Machine->ChangeState<PlayerMotorExitState>();
}

void PlayerMotor::TeleportTo(engine::Vector3 position) {
    // The target is stored before the change so that it is ready when the state is entered. The z
    // coordinate is dropped.
    TeleportTarget = engine::Vector2(position.x, position.y);
    Machine->ChangeState<PlayerMotorTeleportState>();
}

void PlayerMotor::KnockDown(engine::Vector2 direction) {
    // The motor hears the same hit event as the controller and has its own guard: a second blow
    // neither turns the knock direction nor restarts the state.
    if (dynamic_cast<PlayerMotorKnockedDownState*>(Machine->CurrentState) != nullptr) return;
    KnockDirection = direction;
    Machine->ChangeState<PlayerMotorKnockedDownState>();
}

void PlayerMotor::OnDialogueStarted() {
    // Takes away only the speed he has now. Stopped is not set, so stick input read afterwards
    // would push the body again.
    RequireBody().SetVelocity(engine::Vector2(0, 0));
}

void PlayerMotor::OnGuardReachedPlayer(engine::Vector2 direction) {
    // The catch has restricted the controls already; the player only turns to the guard's facing.
    SetFacing(direction);
}

// ---- operations -------------------------------------------------------------------------------

void PlayerMotor::SetFacing(engine::Vector2 direction) {
    RequireAnimator().SetDirection(direction);
    // Kept as given, not normalised; BackOffObstacle casts its ray along it.
    LastDirection = direction;
}

void PlayerMotor::SetStopped(bool stopped) {
    Stopped = stopped;
    // Releasing only clears the flag; HasInput comes back with the next physics step that reads
    // the stick.
    if (!stopped) return;
    RequireBody().SetVelocity(engine::Vector2(0, 0));
    HasInput = false;
}

void PlayerMotor::Halt() {
    SetStopped(true);
    // SetStopped leaves the animator alone, and FixedUpdate no longer reaches it once Stopped is
    // set, so without this line he would go on walking on the spot.
    RequireAnimator().SetMoving(false);
}

void PlayerMotor::SetSpeed(float speed) {
    Speed = engine::Mathf::Clamp(speed, MinSpeed, MaxSpeed);
}

void PlayerMotor::SetCleaningSpeed(bool cleaning) {
    SetSpeed(cleaning ? CleaningSpeed : WalkSpeed);
}

void PlayerMotor::SetSpeedFactor(float factor) {
    // The animator's time scale still holds the previous factor: a heavier load makes the player
    // louder by twice the drop, and lifting it takes the same amount off the raw sum again.
    DirectionalSpineAnimator& animator = RequireAnimator();
    // Has to come before SetTimeScale, which overwrites the old factor. Going from 1 to 0.7 adds
    // (1 - 0.7) * 2 = 0.6, and going back adds (0.7 - 1) * 2 = -0.6.
    AddNoiseBonus((animator.TimeScale - factor) * 2.0f);
    SpeedFactor = engine::Mathf::Clamp01(factor);
    animator.SetTimeScale(SpeedFactor);
}

float PlayerMotor::NoiseMultiplier() const {
    // Clamped on reading only, so the raw sum can pass the limit and bonuses still cancel out.
    // With a maximum of 2, a sum of 2.5 reads as 2; taking off 0.6 leaves 1.9, where a clamped
    // store would have dropped to 1.4.
    return engine::Mathf::Clamp(NoiseMultiplierValue, 1.0f, MaxNoiseMultiplier);
}

bool PlayerMotor::IsMoving() const {
    return Body && Body->velocity().magnitude() > 0.0f;
}

void PlayerMotor::EmitNoise() {
    // The multiplier scales the radius: 4 with a multiplier of 1.6 reaches 6.4.
    GameEvents::RaiseNoiseMade(this, NoiseInfo{NoiseRadius * NoiseMultiplier(), NoiseEntity.get()});
}

void PlayerMotor::PlaceAt(FacingDirection facing, engine::Vector3 position) {
    // A zero position means "stay where you are", so the exact origin cannot be asked for as a
    // place.
    if (!(position == engine::Vector3(0, 0, 0))) transform()->SetPosition(position);
    RequireAnimator().SetDirection(GameDirection::ToVector(facing));
}

void PlayerMotor::BackOffObstacle() {
    engine::Rigidbody2D& body = RequireBody();
    engine::Vector2 origin = body.position();
    // For any downward direction the ray starts one unit higher, and the hit distance is then
    // measured from that raised point.
    if (LastDirection.y < 0.0f) origin.y += 1.0f;
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(origin, LastDirection, ToolReach, ObstacleLayers);
    if (!hit) return;
    const float k = LastDirection.y > 0.0f ? hit.distance() - 0.5f : hit.distance() - 0.05f;
    const engine::Vector2 back = LastDirection * 0.925f * k;
    transform()->SetPosition(transform()->position() - engine::Vector3(back.x, back.y, 0.0f));
    // Speed left from before the step back would carry him towards the obstacle again.
    body.SetVelocity(engine::Vector2(0, 0));
}

void PlayerMotor::ReadInput(bool move) {
    const ControlsManager* controls = GameManager::ControlsManager();
    // Without a controls manager the stick counts as being at rest.
    const engine::Vector2 d = controls != nullptr ? controls->MoveDirection : engine::Vector2(0, 0);
    HasInput = !(d.x == 0.0f && d.y == 0.0f);
    if (!HasInput) return;
    // A player on the way through a passage neither moves nor turns.
    if (PlayerController::IsLocked()) return;
    // With move false he only turns. The push gets the unit direction, so a half-tilted stick such
    // as (0.5, 0) walks as fast as (1, 0), while the facing below gets the raw vector. The guards
    // are asked to spread again because their target is being moved.
    if (move) {
        AddMoveForce(d.normalized());
        IEnemyManager::Respread(Entity.get());
    }
    SetFacing(d);
}

void PlayerMotor::AddMoveForce(engine::Vector2 direction) {
    // SpeedFactor is applied here and not stored in Speed, so a load slows him without touching
    // the clamped value: 40 at a factor of 0.7 pushes with 28. The product may therefore fall
    // below MinSpeed.
    RequireBody().AddForce(direction * Speed * SpeedFactor, engine::ForceMode2D::Force);
}

void PlayerMotor::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("MarkerLink", MarkerLink);
    v.Field("WalkSpeed", WalkSpeed);
    v.Field("MaxSpeed", MaxSpeed);
    v.Field("MinSpeed", MinSpeed);
    v.Field("NoiseEntity", NoiseEntity);
    v.Field("NoiseRadius", NoiseRadius);
    v.Field("MaxNoiseMultiplier", MaxNoiseMultiplier);
    v.Field("KnockWallCheck", KnockWallCheck);
    v.Field("ObstacleLayers", ObstacleLayers);
    v.Field("ToolReach", ToolReach);
    v.Field("KnockSpeed", KnockSpeed);
    v.Field("KnockDrag", KnockDrag);
    v.Field("KnockAngularDrag", KnockAngularDrag);
    v.Field("CleaningSpeed", CleaningSpeed);
    v.Field("CleaningNoiseBonus", CleaningNoiseBonus);
    v.Field("OverStainSpeed", OverStainSpeed);
    v.Field("OverStainNoiseBonus", OverStainNoiseBonus);
    v.Field("SpeedFactor", SpeedFactor);
    // The raw sum is visited, not the clamped reading, so bonuses contained in it can still be
    // taken off in full.
    v.Field("NoiseMultiplierValue", NoiseMultiplierValue);
}

} // namespace gloamwick
