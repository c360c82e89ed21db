#pragma once
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/StateMachine.h"
#include "game/gameplay/motion/FacingDirection.h"
#include "game/gameplay/player/FacingColliderPaths.h"
#include "game/input/ControlledPlayer.h"

#include <memory>
#include <vector>

namespace engine {
class PolygonCollider2D;
class Transform;
} // namespace engine

namespace gloamwick {

class CleaningTool;
class DirectionalSpineAnimator;
class GameEntity;
class HidingSpot;
class InteractionSensor;
class PlayerAction;
class PlayerActionInput;
class PlayerMotor;

// Decides the player's game state. Its seven states each put the motor into their twin and set the
// animation; most changes come from the hub (the clean button, hiding, a guard's blow, carrying, a
// passage). It keeps the three flags the whole game reads (hidden, locked, active), answers the
// guards whether the player can be seen from a point, takes him out of play when he is caught, and
// keeps the collider outline and the mop's place in line with his facing.
//
// What the states switch off and on: the player's actions (Switchables) while hidden, teleporting or
// at the exit; the interaction sensor (ChildSwitchable) with them and when knocked down; the mop's
// object (the teleport's hidden child) in a passage; and the button dispatcher at the exit.
class PlayerController : public engine::MonoBehaviour, public ControlledPlayer {
  public:
    // How long the player lies before the level counts as failed.
    static constexpr float kDownSeconds = 0.35f;
    // How long after a passage that began in sight a guard must see the player again.
    static constexpr float kSeenAfterTeleportSeconds = 0.2f;

    // ---- the flags the whole game reads (Start sets all three) --------------------------------
    static bool IsHidden() { return hidden_; }
    static bool IsLocked() { return locked_; }
    static bool IsActive() { return active_; }
    static void SetHidden(bool hidden) { hidden_ = hidden; }
    static void SetLocked(bool locked) { locked_ = locked; }
    static void SetActive(bool active) { active_ = active; }

    // ---- fields, in declaration order ---------------------------------------------------------
    engine::LayerMask SightBlockers;
    engine::Ref<engine::GameObject> TeleportHiddenObject;
    engine::Ref<DirectionalSpineAnimator> Animator;
    engine::Ref<PlayerMotor> Motor;
    engine::Ref<CleaningTool> Tool;
    // One entry per facing 0 to 8.
    std::vector<FacingColliderPaths> ColliderPaths;
    std::vector<FacingToolOffset> ToolOffsets;
    engine::Ref<engine::Transform> ToolTransform;
    std::vector<engine::Ref<PlayerAction>> Switchables;
    engine::Ref<InteractionSensor> ChildSwitchable;
    std::unique_ptr<StateMachine<PlayerController>> Machine;
    engine::Vector2 HitDirection;
    FacingDirection Facing = FacingDirection::None;
    engine::Ref<engine::PolygonCollider2D> DirectionalCollider;
    int HidesWhileSeenLeft = 5;
    float OverStainTimeLeft = 45.0f;
    bool Invisible = false;

    // ---- engine messages ------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // ---- hub handlers ---------------------------------------------------------------------------
    void OnToolButton(bool active);
    void OnHideToggled(bool hidden, HidingSpot* spot);
    void OnKnockedDown(engine::Vector2 direction);
    void OnCarryChanged(bool carrying);
    void OnTeleportRequested(GameEntity* entity, engine::Vector3 position);
    void Unlock();

    // ---- operations called by other components ------------------------------------------------
    // The player uses the level's exit.
    void EnterExit(bool hidden);
    // A guard caught the player.
    void OnCaught();
    bool CanBeSeenFrom(engine::Vector2 point) const;
    bool IsInvisible() const override { return Invisible; }
    void SetInvisible(bool invisible) override { Invisible = invisible; }
    // A scripted sequence's pose.
    void PlayPose();
    void UpdateFacing(bool cleaning);
    void ResetFacing();
    void PlaceTool(FacingDirection facing);
    void SetColliderPath(const std::vector<engine::Vector2>& path);
    void EnableSwitchables() { SetSwitchablesEnabled(true); }
    void DisableSwitchables() { SetSwitchablesEnabled(false); }
    engine::Coroutine SeenAfterTeleportCheck();

    // The dispatcher of the buttons, which the exit switches off.
    PlayerActionInput* ButtonDispatcher() const;

    // ---- the player as the controls and the HUD see it ----------------------------------------
    bool IsPlayerHidden() const override { return IsHidden(); }
    bool IsPlayerCarrying() const override;
    void SetMovingFlag(bool moving) override;

  private:
    void Subscribe();
    void Unsubscribe();
    void SetSwitchablesEnabled(bool enabled);

    static inline bool hidden_ = false;
    static inline bool locked_ = false;
    static inline bool active_ = false;
    bool subscribed_ = false;
};

} // namespace gloamwick
