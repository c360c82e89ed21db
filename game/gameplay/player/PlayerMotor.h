#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/StateMachine.h"
#include "game/gameplay/motion/FacingDirection.h"

#include <memory>

namespace engine {
class Rigidbody2D;
class Transform;
} // namespace engine

namespace gloamwick {

class DirectionalSpineAnimator;
class GameEntity;
class HideExitMarker;

// Moves the player's body. In every physics step it turns the controls' move direction into a force
// on the body (the body's drag brakes it), keeps the facing, sets the walking speed for each
// situation, makes the player's noises on the hub and carries out knock-downs, teleports, hiding and
// the exit. Its seven states are twins of the controller's; the controller's states switch it.
class PlayerMotor : public engine::MonoBehaviour {
  public:
    // How long a teleport keeps the player out of sight before he reappears.
    static constexpr float kTeleportSeconds = 0.35f;

    // ---- fields, in declaration order ---------------------------------------------------------
    engine::Ref<HideExitMarker> MarkerLink;
    float WalkSpeed = 3.0f;
    float MaxSpeed = 5.0f;
    float MinSpeed = 1.0f;
    engine::Ref<GameEntity> NoiseEntity;
    float NoiseRadius = 1.0f;
    float MaxNoiseMultiplier = 5.0f;
    // How far behind a blow the knock-down looks for a wall.
    float KnockWallCheck = 0.0f;
    engine::LayerMask ObstacleLayers;
    // How far ahead BackOffObstacle looks.
    float ToolReach = 0.0f;
    float KnockSpeed = 150.0f;
    float KnockDrag = 5.0f;
    float KnockAngularDrag = 5.0f;
    float CleaningSpeed = 70.0f;
    float CleaningNoiseBonus = 2.0f;
    float OverStainSpeed = 250.0f;
    float OverStainNoiseBonus = 2.0f;
    engine::Ref<engine::Rigidbody2D> Body;
    engine::Ref<DirectionalSpineAnimator> Animator;
    float Speed = 0.0f;
    float SpeedFactor = 1.0f;
    // The raw sum of the noise bonuses; read it through NoiseMultiplier, which clamps.
    float NoiseMultiplierValue = 1.0f;
    engine::Vector2 LastDirection;
    bool HasInput = false;
    engine::Ref<HideExitMarker> ExitMarker;
    engine::Ref<engine::Transform> Transform;
    std::unique_ptr<StateMachine<PlayerMotor>> Machine;
    engine::Vector2 KnockDirection;
    engine::Vector2 TeleportTarget;
    engine::Ref<GameEntity> Entity;
    bool Stopped = false;

    // ---- engine messages ------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // ---- state switches used by the controller's states ---------------------------------------
    // To the default state, except while teleporting (and before the machine exists).
    void EnterDefault();
    void SetHidden(bool hidden);
    void EnterOverStain();
    void EnterCleaning();
    void EnterExit();
    void TeleportTo(engine::Vector3 position);
    // Handler of GameEvents::PlayerHit; a second blow while down is ignored.
    void KnockDown(engine::Vector2 direction);
    void OnDialogueStarted();
    // Handler of GameEvents::GuardReachedPlayer: the player turns to the guard's facing.
    void OnGuardReachedPlayer(engine::Vector2 direction);

    // ---- operations ---------------------------------------------------------------------------
    void SetFacing(engine::Vector2 direction);
    // Stopping also stills the body and forgets the input.
    void SetStopped(bool stopped);
    bool IsStopped() const { return Stopped; }
    void Halt();
    void SetSpeed(float speed);
    void SetCleaningSpeed(bool cleaning);
    void SetSpeedFactor(float factor);
    // The noise multiplier, clamped to 1..MaxNoiseMultiplier.
    float NoiseMultiplier() const;
    void SetNoiseMultiplier(float value) { NoiseMultiplierValue = value; }
    // Adds a bonus to, or takes it from, the raw multiplier.
    void AddNoiseBonus(float bonus) { NoiseMultiplierValue += bonus; }
    bool IsMoving() const;
    void EmitNoise();
    void PlaceAt(FacingDirection facing, engine::Vector3 position);
    void BackOffObstacle();
    void ReadInput(bool move);
    void AddMoveForce(engine::Vector2 direction);
    // The noise emission joins or leaves the animator's movement callback.
    void ListenForSteps(bool listen);

    // The engine's body, cached on first use.
    engine::Rigidbody2D& RequireBody();
    DirectionalSpineAnimator& RequireAnimator();

  private:
    void Subscribe();
    void Unsubscribe();
    // The configured special speeds, clamped once into the speed range.
    void ClampConfiguredSpeeds();
    bool subscribed_ = false;
    bool listeningForSteps_ = false;
};

} // namespace gloamwick
