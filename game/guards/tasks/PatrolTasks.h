/*
 * Declares the actions a guard's graph chains into a patrol, and one component that works outside
 * the graph. BBParameter fields carry the values exchanged with the graph, while plain members
 * hold settings or progress kept by the task object itself. The waypoint task produces the
 * Destination and Target that the walking task takes under the same names, and Arrived, Blocked
 * and Done report how a step went. Tasks that may substitute a placeholder entity own it, so such
 * a target lives no longer than its task or the next placeholder.
 */
#pragma once
// Patrol and movement: choose the next waypoint, walk there, stop and look around, and the small
// tasks that place, turn, stop and tune the guard.
#include "engine/MonoBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/motion/LookCandidate.h"
#include "game/guards/tasks/TaskTypes.h"
#include "kits/pathfinding/Path.h"

namespace lights {
class RadialLight;
}
namespace pathfinding {
class Seeker;
}

namespace gloamwick {

class DirectionalSpineAnimator;
class GuardController;

class GetWaypointTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    // Takes the waypoint without testing a path to it first.
    behaviour::BBParameter<bool> Direct;
    behaviour::BBParameter<EntityList> Waypoints;
    behaviour::BBParameter<bool> Loop;
    behaviour::BBParameter<bool> Random;
    // Results of the search, written together in Finish. An empty waypoint list ends the action
    // earlier and leaves both as they were.
    behaviour::BBParameter<engine::Vector3> Destination;
    behaviour::BBParameter<EntityRef> Target;
    behaviour::BBParameter<int> Index;
    // Differs from Index only when a particular waypoint is requested; each choice sets the two
    // equal.
    behaviour::BBParameter<int> NextIndex;
    behaviour::BBParameter<bool> Blocked;

    // Walking direction along the list when neither Loop nor Random is used. It is not reset on
    // execute, so a guard on its way back continues that way in the next run.
    bool Forward = true;
    EntityRef CurrentWaypoint;
    // Index of the first waypoint in this search whose path began on tagged nodes, or -1 for none.
    // Finish resets it.
    int FirstFailedIndex = -1;

    void VisitFields(engine::FieldVisitor& v) override;
    // The index the next choice takes (it may turn the walking direction round).
    int NextWaypointIndex();
    void OnFirstPath(const pathfinding::PathPtr& p);
    void OnSecondPath(const pathfinding::PathPtr& p);

  protected:
    void OnExecute() override;

  private:
    void Choose();
    void Finish(bool blocked);
    void RequestPath(int tagMask, bool first);
    // Choices made in one search without reaching a waypoint: a list of missing or unreachable
    // waypoints ends the search after one full round.
    int tries_ = 0;
    std::unique_ptr<GameEntity> placeholder_;
};

class GoToDestinationTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    behaviour::BBParameter<engine::Vector3> Destination;
    behaviour::BBParameter<EntityRef> Target;
    behaviour::BBParameter<float> Speed{3.0f};
    behaviour::BBParameter<bool> Arrived{false};
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void OnExecute() override;
    void OnUpdate() override;

  private:
    // Shared by the start and each update, so an arrival or a lost target is noticed before the
    // first move as well.
    void ArrivalTest();
};

class LookAtWaypointAndStopTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    // The state in which an ordinary guard only halts.
    static constexpr const char* HaltStateName = "Investigate";
    // A position in the world, not a direction; the task subtracts the guard's own position.
    behaviour::BBParameter<engine::Vector3> Waypoint;
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    std::string OnInit() override;
    void OnExecute() override;

  private:
    // Looked up at init and may be empty, which counts as a guard that does not ignore contact.
    engine::Ref<GuardController> controller_;
};

class LookingTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    // The layer whose colliders stop a look in their direction.
    static constexpr const char* LookLayerName = "Walls";
    behaviour::BBParameter<EntityRef> Target;
    behaviour::BBParameter<engine::Ref<engine::AudioSource>> Emitter;
    behaviour::BBParameter<AudioClipPtr> EndClip;
    // Takes effect only if the target's own LookAt flag is set too.
    behaviour::BBParameter<bool> LookAtTarget{false};
    behaviour::BBParameter<float> MinDuration;
    behaviour::BBParameter<float> MaxDuration;
    // Looks wanted besides the first one along the current facing. Walls can reduce the number.
    behaviour::BBParameter<int> ExtraLooks;
    // Set once the looks are over, while the action is still running, and cleared when it stops or
    // pauses.
    behaviour::BBParameter<bool> Done;

    int CurrentLook = -1;
    // Elapsed time at which the current look ends, counted from the start of the action and not
    // from the look.
    float LookEnd = 0.0f;
    float Total = 0.0f;
    std::vector<LookCandidate> Looks;

    void VisitFields(engine::FieldVisitor& v) override;
    // The looks of a run (the target's own, or random ones around the facing).
    std::vector<LookCandidate> BuildLooks();

  protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;
    // Pausing resets the animation state and Done just as stopping does.
    void OnPause() override { OnStop(); }

  private:
    void StartNextLook();
    bool LookIsOpen(FacingDirection direction) const;
    bool endClipPlayed_ = false;
    std::unique_ptr<GameEntity> placeholder_;
};

class SetStartPositionTask : public behaviour::ActionTask {
  public:
    static constexpr const char* EmptyWarning = "Set Start Position: the guard has no waypoints";
    behaviour::BBParameter<EntityList> Waypoints;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("Waypoints", Waypoints); }

  protected:
    void OnExecute() override;
};

class SetStartRotationTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    // Plain x and y parts of the direction to face, stored on the task and not read from a
    // parameter.
    engine::Vector2 Facing;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("Facing", Facing); }

  protected:
    void OnExecute() override;
};

class StopMovementTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    behaviour::BBParameter<bool> FaceDirection{false};
    // Read only when FaceDirection is true.
    behaviour::BBParameter<FacingDirection> Direction{FacingDirection::None};
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("FaceDirection", FaceDirection);
        v.Field("Direction", Direction);
    }

  protected:
    void OnExecute() override;
};

class GetPositionFromTransformTask : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<engine::Ref<engine::Transform>> Source;
    behaviour::BBParameter<engine::Vector3> Position;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Source", Source);
        v.Field("Position", Position);
    }

  protected:
    void OnExecute() override;
};

class GetReactionTimeFromDistanceTask : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<float> Factor;
    behaviour::BBParameter<engine::AnimationCurve> Curve;
    behaviour::BBParameter<engine::Vector3> TargetPosition;
    behaviour::BBParameter<float> Result;
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    std::string OnInit() override;
    void OnExecute() override;

  private:
    // Found among the guard's children at init. Its radius is read at each run, so a resized cone
    // changes the result.
    engine::Ref<lights::RadialLight> cone_;
};

class GetSpineRotationTask : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<EntityRef> Entity;
    behaviour::BBParameter<engine::Vector3> Facing;
    behaviour::BBParameter<engine::Vector3> Position;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Entity", Entity);
        v.Field("Facing", Facing);
        v.Field("Position", Position);
    }

  protected:
    void OnExecute() override;
};

// The agent is the seeker itself, not the mover, so the setting stays on it after the action has
// ended.
class UpdateSeekerTask : public behaviour::ActionTaskOf<pathfinding::Seeker> {
  public:
    behaviour::BBParameter<bool> NodeConnectionStart;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("NodeConnectionStart", NodeConnectionStart);
    }

  protected:
    void OnExecute() override;
};

// The guard's alternative-path modifier: a component that varies the guard's paths. The game has no
// such modifier; the task finds none and only succeeds.
class AlternativePathTask : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<bool> Enable;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("Enable", Enable); }

  protected:
    void OnExecute() override { EndAction(true); }
};

class BoostSpeedTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    behaviour::BBParameter<bool> Randomize{false};
    // Used when Randomize is false; otherwise the value is drawn between Min and Max.
    behaviour::BBParameter<float> FixedValue;
    behaviour::BBParameter<float> Result;
    behaviour::BBParameter<float> Max;
    behaviour::BBParameter<float> Min;
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void OnExecute() override;
};

// Sends its guard to a random node of the grid inside its own object's collider.
class RandomAreaWalker : public engine::MonoBehaviour {
  public:
    engine::Ref<GridPathMover> Mover;
    // Filled at Start from the walker's own object, replacing any earlier value, and not listed in
    // VisitFields. Mover must be assigned beforehand, since Start throws without it.
    engine::Ref<engine::Collider2D> Area;
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;
};

} // namespace gloamwick
