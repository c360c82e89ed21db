#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "kits/pathfinding/Path.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
} // namespace engine
namespace pathfinding {
class Seeker;
}
namespace behaviour {
class FsmOwner;
}
namespace lights {
class RadialLight;
}

namespace gloamwick {

class DirectionalSpineAnimator;
class GameEntity;
class IGuardBody;

// Walks a guard along paths on the level's pathfinding grid. Guard code sends it somewhere with
// MoveTo and polls HasArrived/HasPath; the mover asks its seeker for a path, moves the rigid body
// along it at Speed in each physics step, turns the guard to the nearest of eight directions and
// reports arrival. It re-plans when the grid changes under a walking guard and frees a guard that
// got pushed into a solid collider. It never decides where to go by itself.
class GridPathMover : public engine::MonoBehaviour {
  public:
    // Path requests the unstick routine makes before it pushes the guard out by hand.
    static constexpr int UnstickRetryLimit = 5;
    // Physics steps the routine pushes along the contact normal before it gives up.
    static constexpr int UnstickPushLimit = 50;

    float Speed = 3.0f;
    engine::Ref<engine::Transform> FacingTransform;
    bool CheckAllNodeTags = false;
    engine::Vector2 Facing;
    engine::Ref<engine::Rigidbody2D> Body;
    engine::Ref<engine::CircleCollider2D> Collider;
    engine::Ref<pathfinding::Seeker> Seeker;
    engine::Ref<DirectionalSpineAnimator> Animator;
    // The guard's state machine (on the mover's object) and its vision cone (in its children).
    engine::Ref<behaviour::FsmOwner> TreeOwner;
    engine::Ref<lights::RadialLight> ConeLight;
    pathfinding::PathPtr Path;
    // For each point of the followed path, the index of its node in the path's node list.
    std::vector<int> PointNodes;
    int WaypointIndex = 0;
    float SegmentProgress = 0.0f;
    bool RequestReady = true;
    bool Started = false;
    engine::Vector3 Destination;
    // Whether Destination names a place: a guard can be sent to the world origin too.
    bool HasDestination = false;
    bool SearchEnabled = true;
    bool MoveEnabled = true;
    bool OnTaggedNode = false;
    int ObstacleMask = 0;
    bool FacingLocked = false;
    bool Arrived = false;
    bool HasPathFlag = false;
    // The grid changed; the path is tested once the kit has applied the change.
    bool ObstacleCheckPending = false;
    // The two layers the unstick routine tests against (level content).
    std::string FirstObstacleLayer = "Obstacles";
    std::string SecondObstacleLayer = "Walls";
    // The blackboard variables StoreEventObject reads and writes (level content).
    std::string EventListenVariable = "ListensToEvents";
    std::string EventObjectVariable = "EventObject";

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The movement step runs with the physics, so the path's progress (frame time) and the body's
    // displacement (fixed step) agree.
    void FixedUpdate() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void MoveTo(float x, float y, float z);
    bool HasArrived() const { return Arrived; }
    bool HasPath() const { return HasPathFlag; }
    bool IsReadyForPath() const { return RequestReady; }
    bool IsEnabled() const { return MoveEnabled; }
    bool IsOnTaggedNode() const { return OnTaggedNode; }
    bool TaggedNodeAhead() const;
    const pathfinding::PathPtr& CurrentPath() const { return Path; }
    engine::Vector3 Position() const { return BodyPosition(); }

    engine::Vector3 GetDestination() const { return Destination; }
    // A zero destination given here means none, as the stops write it.
    void SetDestination(engine::Vector3 destination);
    void SetSearchEnabled(bool enabled) { SearchEnabled = enabled; }
    void SetMoveEnabled(bool enabled) { MoveEnabled = enabled; }
    void SetArrived(bool arrived) { Arrived = arrived; }
    void SetHasPath(bool hasPath) { HasPathFlag = hasPath; }

    void Face(float x, float y);
    void TurnTo(float x, float y);
    void Halt();
    void Stop(bool faceTarget);
    void StopAndFace(float x, float y);
    void StopFacingPlayer();
    bool SeesPlayer() const;
    // The controller on the guard's object, or nullptr.
    IGuardBody* Guard() const;
    // The guard's current state ("" without a running state machine).
    std::string StateName() const;
    engine::Coroutine UnstickRoutine();
    void DisableCollider();

    void TryRequestPath();
    void RequestPath() { RequestPath(false); }
    void RequestPath(bool fromBody);
    void OnPathReady(const pathfinding::PathPtr& p);
    void OnArrived() { Arrived = true; }
    engine::Vector3 BodyPosition() const;
    void StartOnNewPath();
    // The movement step: advance along the path and move the body towards the point reached.
    void MovementStep();
    std::pair<engine::Vector3, engine::Vector3> AdvanceAlongPath();

    void OnObstaclesChanged();
    void OnGateStateChanged(engine::Object* gate, bool open);
    void OnIgnoredEvent(GameEntity* entity, engine::Vector3 position);
    void StoreEventObject(engine::Object* o, bool skip);

  private:
    void DropPath();
    void StopWalking(engine::Vector2 face, bool faceIt);
    void CheckObstacles();
    engine::Collider2D* FirstSolidOverlap() const;
    int pathCallback_ = 0;
};

} // namespace gloamwick
