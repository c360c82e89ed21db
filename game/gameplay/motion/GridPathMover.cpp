/*
 * Walks a guard along paths from the pathfinding kit. MoveTo stores the target and asks for a
 * path; the answer arrives in OnPathReady, which claims it and places the guard on its nearest
 * segment, and FixedUpdate then moves an ideal point along the path and the body towards that
 * point. Stopping drops the path and can turn the guard, and StopFacingPlayer also plays the catch
 * or reach animation. When obstacles or gates change, a walking guard's path is tested and
 * requested anew if blocked. Callers test RequestReady to keep to one request at a time, and a
 * claimed path must be released again.
 */
#include "game/gameplay/motion/GridPathMover.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/IGuardBody.h"
#include "game/gameplay/player/IEnemyManager.h"
#include "game/gameplay/player/PlayerAchievements.h"
#include "kits/behaviour/GraphOwner.h"
#include "kits/lights/RadialLight.h"
#include "kits/pathfinding/AstarPath.h"
#include "kits/pathfinding/PathUtilities.h"
#include "kits/pathfinding/Seeker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace gloamwick {

GLOAMWICK_CLASS(GridPathMover, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(GridPathMover, Halt);
    GLOAMWICK_METHOD(GridPathMover, DisableCollider);
    GLOAMWICK_METHOD(GridPathMover, StopFacingPlayer);
}

namespace {
bool VisionSeesPlayer(const GridPathMover& mover) {
    const IGuardBody* guard = mover.Guard();
    return guard != nullptr && guard->GuardSeesPlayer();
}
// A guard that catches on sight plays its catch animation, without turning, while guards chase.
bool CatchAnimation(const GridPathMover& mover) {
    const IGuardBody* guard = mover.Guard();
    return guard != nullptr && guard->GuardCatchesOnSight() && IEnemyManager::ChaserCount() > 0;
}
// The player's motor is not the mover's to know: the player is the object named "Player".
std::optional<engine::Vector3> PlayerPosition() {
    if (engine::GameObject* player = engine::GameObject::Find("Player"))
        return player->transform()->position();
    return std::nullopt;
}

int LayerBit(const std::string& name) {
    const int layer = engine::ProjectSettings::NameToLayer(name);
    return layer >= 0 ? 1 << layer : 0; // an unknown layer adds nothing
}

engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, v.y, 0.0f};
}
} // namespace

void GridPathMover::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Speed", Speed);
    visitor.Field("FacingTransform", FacingTransform);
    visitor.Field("CheckAllNodeTags", CheckAllNodeTags);
    visitor.Field("FirstObstacleLayer", FirstObstacleLayer);
    visitor.Field("SecondObstacleLayer", SecondObstacleLayer);
}

void GridPathMover::Awake() {
    Collider = GetComponent<engine::CircleCollider2D>();
    Animator = GetComponentInChildren<DirectionalSpineAnimator>();
    TreeOwner = GetComponent<behaviour::FsmOwner>();
    ConeLight = GetComponentInChildren<lights::RadialLight>();
    Seeker = GetComponent<pathfinding::Seeker>();
    Body = GetComponent<engine::Rigidbody2D>();
    if (Seeker) {
        // A path computed over several frames starts where the guard is when it comes back.
        Seeker->startEndModifier.adjustStartPoint = [self = engine::Ref<GridPathMover>(this)] {
            // The Ref is tested when the callback runs, so one that outlives the mover returns the
            // origin instead of reading a destroyed object.
            return self ? self->BodyPosition() : engine::Vector3();
        };
    }
    ObstacleMask = LayerBit(FirstObstacleLayer) | LayerBit(SecondObstacleLayer);
}

void GridPathMover::Start() {
    GameEvents::add_ObstaclesChanged({this, &GridPathMover::OnObstaclesChanged});
    GameEvents::add_TeleportRequested({this, &GridPathMover::OnIgnoredEvent});
    GameEvents::add_GateStateChanged({this, &GridPathMover::OnGateStateChanged});
    // OnEnable adds the path callback only once Started is set, so it is called from here as well;
    // its test of pathCallback_ against 0 keeps the callback from being added twice.
    Started = true;
    OnEnable();
}

void GridPathMover::OnEnable() {
    // OnDisable cancels a pending request, whose answer would have set this flag again; without
    // the reset no path could be requested after re-enabling.
    RequestReady = true;
    if (Started && Seeker && pathCallback_ == 0)
        pathCallback_ = Seeker->pathCallback.Add([this](const pathfinding::PathPtr& p) { OnPathReady(p); });
}

void GridPathMover::OnDisable() {
    if (Seeker && !Seeker->IsDone()) Seeker->CancelCurrentPathRequest();
    DropPath();
    if (Seeker) Seeker->pathCallback.Remove(pathCallback_);
    pathCallback_ = 0;
}

void GridPathMover::OnDestroy() {
    GameEvents::remove_ObstaclesChanged({this, &GridPathMover::OnObstaclesChanged});
    GameEvents::remove_TeleportRequested({this, &GridPathMover::OnIgnoredEvent});
    GameEvents::remove_GateStateChanged({this, &GridPathMover::OnGateStateChanged});
}

void GridPathMover::SetDestination(engine::Vector3 destination) {
    Destination = destination;
    // The zero vector stands for no destination here; MoveTo sets HasDestination itself and so
    // accepts the origin as a target.
    HasDestination = destination != engine::Vector3::zero();
}

void GridPathMover::MoveTo(float x, float y, float z) {
    const engine::Vector3 target(x, y, z);
    // The bound is a squared distance, so targets within about 0.00001 units count as the same,
    // while one 0.001 away (1e-6 squared) starts over. Until a path has arrived HasPathFlag is
    // false, and a repeated call is held back by RequestReady instead.
    if (HasDestination && (Destination - target).sqrMagnitude() < 9.9999994e-11f && HasPathFlag) return;
    Arrived = false;
    HasPathFlag = false;
    Destination = target;
    HasDestination = true;
    OnTaggedNode = false;
    SearchEnabled = true;
    MoveEnabled = true;
    TryRequestPath();
}

void GridPathMover::TryRequestPath() {
    if (RequestReady && MoveEnabled && SearchEnabled && HasDestination) RequestPath();
}

// Without fromBody, a guard already on a path starts the new one at the waypoint it is heading
// for, so it carries on from there; UnstickRoutine asks for the body's own position instead,
// because the guard is stuck where it stands.
void GridPathMover::RequestPath(bool fromBody) {
    if (!HasDestination || !Seeker) return;
    engine::Vector3 start = BodyPosition();
    if (!fromBody) {
        if (Path && Path->vectorPath.size() > 1) {
            const int last = static_cast<int>(Path->vectorPath.size()) - 1;
            start = Path->vectorPath[static_cast<std::size_t>(std::clamp(WaypointIndex, 0, last))];
        } else if (!Path) {
            Seeker->startEndModifier.exactStartPoint = pathfinding::Exactness::Interpolate;
        }
    } else if (!Path) {
        Seeker->startEndModifier.exactStartPoint = pathfinding::Exactness::ClosestOnNode;
    }
    RequestReady = false;
    auto request = pathfinding::ABPath::Construct(start, Destination);
    // The chase narrows the mask to the open tag: then the closest reachable node will do.
    request->calculatePartial = Seeker->traversableTags == 1;
    Seeker->StartPath(request);
}

void GridPathMover::OnPathReady(const pathfinding::PathPtr& p) {
    if (dynamic_cast<pathfinding::ABPath*>(p.get()) == nullptr)
        throw std::logic_error("GridPathMover follows two-point paths only");
    RequestReady = true;
    // Claimed before the tests, so both ways out must settle it: a failed or unwanted path is
    // released here, an accepted one stays in Path until DropPath releases it. After a failure the
    // old Path is left as it was, and the cleared HasPathFlag lets the next MoveTo to the same
    // target ask again.
    p->Claim(this);
    if (p->error() || !MoveEnabled) {
        p->Release(this);
        HasPathFlag = false;
        return;
    }
    DropPath();
    Path = p;
    // Maps a point's index in vectorPath to its node's index in path, for TaggedNodeAhead. It is
    // filled after DropPath, which clears it.
    PointNodes = p->vectorPathNodes;
    if (PointNodes.size() != p->vectorPath.size()) { // a path without the map: one point per node
        PointNodes.resize(p->vectorPath.size());
        for (std::size_t i = 0; i < PointNodes.size(); ++i)
            PointNodes[i] = static_cast<int>(i);
    }
    // A lone point makes no segment. Putting the body's position in front gives AdvanceAlongPath
    // the two points it needs, and PointNodes gets a matching entry to keep the same length.
    if (p->vectorPath.size() == 1) {
        p->vectorPath.insert(p->vectorPath.begin(), BodyPosition());
        PointNodes.insert(PointNodes.begin(), 0); // the guard stands on the way to that one node
    }
    if (Seeker) Seeker->startEndModifier.exactStartPoint = pathfinding::Exactness::NodeConnection;
    OnTaggedNode = false;
    HasPathFlag = true;
    StartOnNewPath();
}

engine::Vector3 GridPathMover::BodyPosition() const {
    if (Body) {
        const engine::Vector2 p = Body->position();
        return {p.x, p.y, 0.0f};
    }
    return Flat(transform()->position());
}

// Projects the body onto the segments and picks the nearest, so the guard need not walk back to
// the path's start. With points (0, 0), (2, 0), (2, 2) and the body at (1.5, 0.2), the first
// segment gives t = 0.75 and squared distance 0.04, the second t = 0.1 and 0.25; WaypointIndex
// becomes 1 and SegmentProgress 0.75 * 2 = 1.5. On a tie the earlier segment wins.
void GridPathMover::StartOnNewPath() {
    int bestIndex = 1;
    float bestProgress = 0.0f;
    float bestSqr = std::numeric_limits<float>::infinity();
    const engine::Vector3 body = BodyPosition();
    const auto& points = Path->vectorPath;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const engine::Vector3 a = points[i], segment = points[i + 1] - a;
        const float len2 = segment.sqrMagnitude();
        const float t =
            len2 > 0.0f ? std::clamp(engine::Vector3::Dot(body - a, segment) / len2, 0.0f, 1.0f) : 0.0f;
        const float sqr = (a + segment * t - body).sqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            bestIndex = static_cast<int>(i) + 1;
            bestProgress = t * std::sqrt(len2);
        }
    }
    WaypointIndex = bestIndex;
    SegmentProgress = bestProgress;
}

void GridPathMover::FixedUpdate() {
    CheckObstacles();
    MovementStep();
}

void GridPathMover::MovementStep() {
    if (!MoveEnabled) return;
    // The advance comes first because it can call OnArrived within this same step; an arrival
    // noted there ends the step before the guard is turned or moved.
    const auto [point, direction] = AdvanceAlongPath();
    const engine::Vector3 delta = point - BodyPosition();
    if (Arrived) return;
    // Facing follows the path segment and not delta, which is the short way from the body to the
    // ideal point and can lean off the path's line.
    Face(direction.x, direction.y);
    const engine::Vector2 n = engine::Vector2(delta.x, delta.y).normalized();
    const engine::Vector3 body = BodyPosition();
    if (Body)
        Body->MovePosition(engine::Vector2(body.x, body.y) + n * (Speed * engine::Time::fixedDeltaTime()));
    if (Animator) Animator->SetMoving(n != engine::Vector2::zero());
}

// Moves the ideal point by distance, carrying the excess over short segments. With segment lengths
// 1, 0.5 and 2, progress 0.9 and an advance of 0.8, passing the first leaves 0.7, passing the
// second leaves 0.2, and the point ends 0.2 into the third. The segment is returned too, for the
// facing.
std::pair<engine::Vector3, engine::Vector3> GridPathMover::AdvanceAlongPath() {
    if (!Path || Path->vectorPath.empty()) return {BodyPosition(), engine::Vector3::zero()};
    const auto& p = Path->vectorPath;
    const int count = static_cast<int>(p.size());
    if (count < 2) return {p.front(), engine::Vector3::zero()};
    WaypointIndex = std::clamp(WaypointIndex, 1, count - 1);
    engine::Vector3 segment = p[WaypointIndex] - p[WaypointIndex - 1];
    float length = segment.magnitude();
    SegmentProgress += engine::Time::deltaTime() * Speed;
    if (SegmentProgress >= length && WaypointIndex < count - 1) {
        float excess = SegmentProgress - length;
        for (;;) {
            ++WaypointIndex;
            segment = p[WaypointIndex] - p[WaypointIndex - 1];
            length = segment.magnitude();
            if (excess <= length || WaypointIndex == count - 1) break;
            excess -= length;
        }
        SegmentProgress = excess;
    }
    const float t = length > 0.0f ? std::clamp(SegmentProgress / length, 0.0f, 1.0f) : 0.0f;
    const engine::Vector3 point = p[WaypointIndex - 1] + segment * t;
    OnTaggedNode = TaggedNodeAhead();
    // A tagged node ahead counts as arrival even when the path goes on behind it; otherwise the
    // ideal point must reach the end of the last segment.
    const bool reached = OnTaggedNode || (SegmentProgress >= length && WaypointIndex == count - 1);
    if (reached && !Arrived) OnArrived();
    return {point, segment};
}

bool GridPathMover::TaggedNodeAhead() const {
    if (!Path || Path->path.empty() || PointNodes.empty()) return false;
    const auto& nodes = Path->path;
    const int count = static_cast<int>(nodes.size());
    // The look-ahead can run past the end, and the clamp below then tests the last node again:
    // with 5 nodes and first = 3, the 4 tests read nodes 3, 4, 4 and 4.
    const int tests = CheckAllNodeTags ? count - 1 : 1;
    // The node of the point the guard heads for: the point list may hold more points than nodes.
    const int point = std::clamp(WaypointIndex, 0, static_cast<int>(PointNodes.size()) - 1);
    const int first = PointNodes[static_cast<std::size_t>(point)];
    for (int k = 0; k < tests; ++k)
        if (nodes[static_cast<std::size_t>(std::clamp(first + k, 0, count - 1))].Tag() != 0) return true;
    return false;
}

void GridPathMover::Face(float x, float y) {
    if (FacingLocked) return;
    const engine::Vector2 v = engine::Vector2(x, y).normalized();
    // Rounding the unit vector gives the exact steps GameDirection::FromVector accepts: (3, 1) is
    // about (0.95, 0.32) and becomes (1, 0), while (3, 2), about (0.83, 0.55), becomes (1, 1). A
    // zero input gives a zero step and leaves the facing alone.
    const engine::Vector2 step(std::clamp(engine::Mathf::Round(v.x), -1.0f, 1.0f),
                               std::clamp(engine::Mathf::Round(v.y), -1.0f, 1.0f));
    if (step == Facing || step == engine::Vector2::zero()) return;
    TurnTo(step.x, step.y);
    if (Animator) Animator->SetDirection(step);
    Facing = step;
}

// (0, -1) gives -90 + 90 = 0 and (1, 0) gives 90; (-1, -1) gives -135 + 90 = -45, which Repeat
// brings to 315. The light gets the same angle as the facing transform, so the two turn together.
void GridPathMover::TurnTo(float x, float y) {
    // The rotation that turns (0, -1) onto (x, y) is a turn about z.
    const float ez = engine::Mathf::Repeat(std::atan2(y, x) * engine::Mathf::Rad2Deg + 90.0f, 360.0f);
    if (FacingTransform) FacingTransform->SetEulerAngles(engine::Vector3(0.0f, 0.0f, ez));
    if (ConeLight) ConeLight->transform()->SetEulerAngles(engine::Vector3(0.0f, 0.0f, ez));
}

void GridPathMover::DropPath() {
    if (Path) Path->Release(this);
    Path = nullptr;
    PointNodes.clear();
}

void GridPathMover::Halt() {
    MoveEnabled = false;
    if (Animator) Animator->SetMoving(false);
    Arrived = false;
    DropPath();
}

// The animator is set standing before Face turns it, so SetDirection raises MovementStarted for
// the turn. With MoveEnabled off, a path still being computed is released in OnPathReady instead
// of starting the walk again.
void GridPathMover::StopWalking(engine::Vector2 face, bool faceIt) {
    HasPathFlag = false;
    SearchEnabled = false;
    MoveEnabled = false;
    DropPath();
    if (Animator) Animator->SetMoving(false);
    if (faceIt) Face(face.x, face.y);
    Destination = engine::Vector3::zero();
    HasDestination = false;
}

void GridPathMover::Stop(bool faceTarget) {
    // The direction is worked out from Destination before StopWalking clears it.
    const engine::Vector3 body = BodyPosition();
    StopWalking(engine::Vector2(Destination.x - body.x, Destination.y - body.y),
                faceTarget && HasDestination);
}

void GridPathMover::StopAndFace(float x, float y) {
    StopWalking(engine::Vector2(x, y), x != 0.0f || y != 0.0f);
}

void GridPathMover::StopFacingPlayer() {
    // Making the player the destination lets Stop turn the guard by its usual rule; with no player
    // found, an earlier destination is faced instead.
    if (const std::optional<engine::Vector3> player = PlayerPosition()) {
        Destination = *player;
        HasDestination = true;
    }
    const bool catches = CatchAnimation(*this);
    Stop(!catches);
    // Read after Stop, so a turn towards the player is already in it, and the event and the
    // animation share one direction.
    const engine::Vector2 direction = Animator ? Animator->Direction : Facing;
    GameEvents::RaiseGuardReachedPlayer(direction);
    if (Animator)
        Animator->ApplyKeepSkin(catches ? CharacterAnimation::Catch : CharacterAnimation::Reach,
                                Animator->Moving, false, direction);
    const IGuardBody* guard = Guard();
    if (catches && guard != nullptr && !guard->GuardHitsDirectionless())
        ReportAchievement(AchievementId::FaceToFace);
    DisableCollider();
}

bool GridPathMover::SeesPlayer() const {
    return VisionSeesPlayer(*this);
}

IGuardBody* GridPathMover::Guard() const {
    return GetComponent<IGuardBody>();
}

std::string GridPathMover::StateName() const {
    return TreeOwner ? TreeOwner->currentStateName() : std::string();
}

void GridPathMover::DisableCollider() {
    if (Collider) Collider->SetEnabled(false);
}

engine::Collider2D* GridPathMover::FirstSolidOverlap() const {
    if (!Collider) return nullptr;
    const engine::Vector3 body = BodyPosition();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(engine::Vector2(body.x, body.y),
                                                                     Collider->radius(), ObstacleMask)) {
        if (c->isTrigger() || (Body && c->attachedRigidbody() == Body.get())) continue;
        return c;
    }
    return nullptr;
}

// Tests once per fixed step whether the guard still overlaps an obstacle. It first spends up to
// UnstickRetryLimit path requests, then pushes the body out, and gives up with a warning after
// UnstickPushLimit pushes; while a request is pending it only waits. Both breaks lead to the last
// line, which must run to unlock the facing.
engine::Coroutine GridPathMover::UnstickRoutine() {
    FacingLocked = true;
    int requests = 0, pushes = 0;
    for (;;) {
        engine::Collider2D* blocker = FirstSolidOverlap();
        if (blocker == nullptr) break;
        // One request at a time: a new one would replace the one still being computed.
        if (RequestReady && requests < UnstickRetryLimit) {
            ++requests;
            RequestPath(true);
        } else if (RequestReady) {
            if (++pushes > UnstickPushLimit) {
                engine::Debug::LogWarning("GridPathMover: '" + name() + "' stays stuck in '" +
                                          blocker->name() + "'");
                break;
            }
            // Out along the contact normal: away from the nearest point of the blocker's box.
            const engine::Vector3 body = BodyPosition();
            const engine::Bounds box = blocker->bounds();
            engine::Vector3 normal = Flat(body - box.ClosestPoint(body));
            // A body inside the box is its own closest point, which gives no direction; then the
            // way from the box's centre is taken, and up if the body sits on the centre. In a box
            // around (0, 0), a body at (0.5, 0) is pushed along (1, 0).
            if (normal.sqrMagnitude() < 1e-8f) normal = Flat(body - box.center());
            if (normal.sqrMagnitude() < 1e-8f) normal = engine::Vector3::up();
            const engine::Vector2 n = engine::Vector2(normal.x, normal.y).normalized();
            // A set position, not a physics move: the movement step would undo a move to elsewhere.
            if (Body)
                Body->SetPosition(engine::Vector2(body.x, body.y) +
                                  n * (Speed * engine::Time::fixedDeltaTime()));
        }
        co_await engine::WaitForFixedUpdate{};
    }
    FacingLocked = false;
}

void GridPathMover::OnObstaclesChanged() {
    ObstacleCheckPending = true;
    // Tries at once; if graph updates are still waiting, the flag stays set and FixedUpdate tries
    // again.
    CheckObstacles();
}

void GridPathMover::CheckObstacles() {
    if (!ObstacleCheckPending) return;
    // The kit applies posted updates in its own pass of the frame: test the path once it has.
    const pathfinding::AstarPath* astar = pathfinding::AstarPath::active();
    if (astar != nullptr && astar->PendingGraphUpdates() > 0) return;
    ObstacleCheckPending = false;
    const bool moving = Animator ? Animator->IsMoving() : (MoveEnabled && HasPathFlag && !Arrived);
    if (!moving || !Path) return;
    // -1 has all bits set, so without a seeker no tag is ruled out.
    const int mask = Seeker ? Seeker->traversableTags : -1;
    if (!pathfinding::PathUtilities::IsPathPossible(Path->path, mask)) TryRequestPath();
}

void GridPathMover::OnGateStateChanged(engine::Object* gate, bool /*open*/) {
    // The gate goes onto the blackboard first; the path is then tested as for any other obstacle
    // change.
    StoreEventObject(gate, false);
    OnObstaclesChanged();
}

void GridPathMover::OnIgnoredEvent(GameEntity* /*entity*/, engine::Vector3 /*position*/) {}

void GridPathMover::StoreEventObject(engine::Object* o, bool skip) {
    // Only a guard whose graph runs and asks for the level's events gets them on its blackboard.
    if (!TreeOwner || TreeOwner->graph() == nullptr) return;
    behaviour::Blackboard& board = TreeOwner->blackboard();
    if (skip || !board.GetValueOr<bool>(EventListenVariable, false)) return;
    if (auto* slot = board.GetVariable<engine::Ref<engine::Object>>(EventObjectVariable))
        slot->SetValue(engine::Ref<engine::Object>(o));
}

} // namespace gloamwick
