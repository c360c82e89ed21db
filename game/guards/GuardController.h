#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Bounds.h"
#include "game/gameplay/motion/IGuardBody.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
} // namespace engine
namespace behaviour {
class FsmOwner;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace gloamwick {

class DirectionalSpineAnimator;
class GameEntity;
class GridPathMover;
class VisionSensor;

// The guard's own component, beside its mover and its state machine. It catches the player on
// bodily contact, turns the strike's skeleton event into the player-hit event, stops the guard when
// the player is knocked down or the level's goal is reached, decides whether what a noise offers
// replaces the guard's target, and carries the guard's flags.
class GuardController : public engine::MonoBehaviour, public IGuardBody {
  public:
    // Texts shared with the guards' graphs, tags and skeleton events.
    static constexpr const char* StrikeName = "Strike";
    static constexpr const char* StartStateName = "Patrol";
    static constexpr const char* TargetVariableName = "Target";
    // The graph's variable an accepted offer is written into: what the guard heard, for the
    // hearing condition ("Check audio Sensor By Tag") to take.
    static constexpr const char* HeardVariableName = "HeardEntity";
    // The graph's variable that holds the guard's voice, for its tasks' sounds.
    static constexpr const char* VoiceVariableName = "Voice";
    static constexpr const char* LockedTargetTag = "LockedTarget";
    static constexpr const char* RankedTargetTag = "RankedTarget";
    static constexpr const char* MinorTargetTag = "MinorTarget";

    std::vector<engine::Ref<engine::Object>> RemoveOnGoal;
    std::vector<engine::Ref<engine::Object>> TrimmedOnGoal;
    // Never catches on contact; kept at the end of the chasers.
    bool IgnoresContact = false;
    bool CatchesOnSight = false;
    bool DirectionlessHit = false;
    // Tuning values other parts of the game read.
    float ChaseSpeed = 5.0f;
    float ChaseRange = 9.0f;
    float ModeValue = 0.0f; // a game mode sets it at level start
    float LookTime = 2.0f;
    float SearchTime = 3.0f;
    bool Searches = true;
    bool Returns = true;
    bool AcceptsTargets = true;
    bool TurnsToNoise = true;
    float NoiseDelay = 1.0f;
    engine::Ref<GameEntity> NoisePoint;
    int AlarmCount = 3;
    bool Alarms = true;
    // The guard's voice (the audio source of its sound emitter).
    engine::Ref<engine::AudioSource> Voice;
    bool Listening = false;
    engine::Ref<GameEntity> OfferedTarget;
    engine::Ref<GridPathMover> Mover;
    engine::Ref<DirectionalSpineAnimator> Animator;
    engine::Ref<VisionSensor> Vision;

    float FloatSetting() const { return floatSetting_; }
    void SetFloatSetting(float value) { floatSetting_ = value; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(engine::Collision2D* collision) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnPlayerDown();
    void RaiseHitEvent();
    void OfferTarget(GameEntity* candidate);
    void Activate();
    void OnGoalReached();

    bool GuardSeesPlayer() const override;
    bool GuardCatchesOnSight() const override { return CatchesOnSight; }
    bool GuardHitsDirectionless() const override { return DirectionlessHit; }

  private:
    behaviour::FsmOwner& Machine() const;
    float floatSetting_ = 0.0f;
    bool started_ = false;
};

// Holds a guard in reserve. Its skeleton rests, gets ready (its trigger on) and wakes; waking starts
// the linked guard. When the level's walls are to go it refreshes the pathfinding graph over its
// area and rests again.
class GuardAwakener : public engine::MonoBehaviour {
  public:
    static constexpr const char* RestAnimation = "idle";
    static constexpr const char* ReadyAnimation = "ready";
    static constexpr const char* AwakeAnimation = "awake";

    engine::Ref<GuardController> Guard;
    // The box over which the graph is refreshed once the walls fell.
    engine::Bounds Area;
    engine::Ref<behaviour::FsmOwner> StateMachine;
    std::shared_ptr<engine::AudioClip> WakeClip;
    engine::Ref<skeleton::SkeletonAnimation> Skeleton;
    engine::Ref<engine::Collider2D> Trigger;

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void SetAnimation(const std::string& name);
    void Ready() { SetAnimation(ReadyAnimation); }
    void Wake() { SetAnimation(AwakeAnimation); }
    void OnDestroyWalls();
};

} // namespace gloamwick
