/*
 * Compares a collider's bounds and rotation with the values recorded at its last update and posts
 * pathfinding requests once they differ enough. The base class decides when to post, through
 * Update, and the derived classes decide what: one rechecks the old and new areas, the other moves
 * a closed tag from the old area to the new one. PreviousBounds links the two halves, because it
 * is the area the graph last heard about and the one to release on destruction. StartUp has to
 * succeed before Update does any work.
 */
#include "game/guards/DynamicGridObstacle.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "game/core/GameEvents.h"
#include "game/guards/GraphGate.h"
#include "kits/pathfinding/AstarPath.h"

#include <cmath>
#include <stdexcept>

namespace gloamwick {

GLOAMWICK_CLASS(DynamicGridObstacle, engine::MonoBehaviour, IGridObstacle) {
    GLOAMWICK_METHOD(DynamicGridObstacle, UpdateGraph);
}
GLOAMWICK_CLASS(DynamicGridObstacle2D, DynamicGridObstacle) {}
GLOAMWICK_CLASS(TaggingGridObstacle2D, DynamicGridObstacle) {}

namespace {
// Bounds without depth give 0, and the strict comparison in DoUpdateGraphs then picks two separate
// requests.
float Volume(const engine::Bounds& b) {
    const engine::Vector3 s = b.size();
    return std::abs(s.x * s.y * s.z);
}
void Post(const pathfinding::GraphUpdateRequest& request) {
    if (pathfinding::AstarPath* astar = pathfinding::AstarPath::active()) astar->UpdateGraphs(request);
}
} // namespace

void DynamicGridObstacle::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("UpdateError", UpdateError);
    visitor.Field("CheckTime", CheckTime);
}

void DynamicGridObstacle::Start() {
    StartUp();
}

// Records the starting pose without posting anything. The throw comes before started_ is set, so
// an object without a collider stays idle in Update. DoUpdateGraphs also calls this when it runs
// before Start.
void DynamicGridObstacle::StartUp() {
    Collider = GetComponent<engine::Collider2D>();
    CachedTransform = transform();
    if (!Collider)
        throw std::runtime_error(engine::ClassRegistry::ShortName(typeid(*this)) + " on '" + name() +
                                 "' needs a 2D collider on its object");
    PreviousBounds = Collider->bounds();
    PreviousEnabled = Collider->enabled();
    PreviousRotation = CachedTransform->rotation();
    started_ = true;
}

// Leaves PreviousBounds to the caller, since a switched-off collider has to keep its last area.
void DynamicGridObstacle::Record() {
    PreviousEnabled = Collider->enabled();
    PreviousRotation = CachedTransform->rotation();
    LastCheckTime = engine::Time::realtimeSinceStartup();
}

void DynamicGridObstacle::Update() {
    if (!started_) return; // its start failed: it never watched anything
    if (!Collider) {
        if (!collisionLost_)
            engine::Debug::LogError(engine::ClassRegistry::ShortName(typeid(*this)) + " on '" + name() +
                                    "': its collider is gone");
        collisionLost_ = true;
        SetEnabled(false);
        return;
    }
    const pathfinding::AstarPath* astar = pathfinding::AstarPath::active();
    const float now = engine::Time::realtimeSinceStartup();
    if (astar == nullptr || astar->isScanning()) {
        // Holding the clock at now makes the first comparison wait a full CheckTime after a scan
        // ends.
        LastCheckTime = now;
        return;
    }
    // The wait runs from the last Record. A comparison that finds no change does not restart it,
    // so a resting obstacle is compared again on the next frame.
    if (now - LastCheckTime < CheckTime) return;
    if (Collider->enabled()) {
        const engine::Bounds bounds = Collider->bounds();
        const engine::Quaternion rotation = CachedTransform->rotation();
        const engine::Vector3 minDiff = PreviousBounds.min() - bounds.min();
        const engine::Vector3 maxDiff = PreviousBounds.max() - bounds.max();
        // Half the diagonal times the angle in radians is the arc a corner travels. With extents
        // (1, 1, 0) and UpdateError 1, a 30 degree turn gives about 0.74 and is ignored, while 45
        // degrees gives about 1.11 and posts. The comparison is with the last recorded pose, so
        // slow drift adds up until it counts.
        const float rotationError = bounds.extents().magnitude() *
                                    engine::Quaternion::Angle(PreviousRotation, rotation) * 0.017453292f;
        const float limit = UpdateError * UpdateError;
        if (minDiff.sqrMagnitude() > limit || rotationError > UpdateError || maxDiff.sqrMagnitude() > limit ||
            !PreviousEnabled)
            DoUpdateGraphs();
    } else if (PreviousEnabled) {
        // Record then stores the off state, so switching off posts once and not on every later
        // check.
        DoUpdateGraphs();
    }
}

void DynamicGridObstacle::OnDestroy() {
    if (pathfinding::AstarPath* astar = pathfinding::AstarPath::active()) ReleaseArea(*astar);
}

void DynamicGridObstacle::ReleaseArea(pathfinding::AstarPath& astar) {
    astar.UpdateGraphs(pathfinding::GraphUpdateRequest(PreviousBounds));
}

void DynamicGridObstacle2D::DoUpdateGraphs() {
    if (!Collider) StartUp();
    if (Collider->enabled()) {
        const engine::Bounds bounds = Collider->bounds();
        engine::Bounds merged = bounds;
        merged.Encapsulate(PreviousBounds);
        // One request is used when the joint box is smaller than the two apart. With height 2 and
        // depth 1, x 0..2 moving to 1..3 gives 6 < 8 and merges; moving to 10..12 gives 24 and
        // posts two, sparing the gap between them.
        if (Volume(merged) < Volume(bounds) + Volume(PreviousBounds)) {
            Post(pathfinding::GraphUpdateRequest(merged));
        } else {
            Post(pathfinding::GraphUpdateRequest(PreviousBounds));
            Post(pathfinding::GraphUpdateRequest(bounds));
        }
        PreviousBounds = bounds;
    } else {
        // PreviousBounds stays as it is, so switching on again still covers the area left behind.
        Post(pathfinding::GraphUpdateRequest(PreviousBounds));
    }
    Record();
    GameEvents::RaiseObstaclesChanged();
}

void TaggingGridObstacle2D::StartUp() {
    DynamicGridObstacle::StartUp();
    Post(pathfinding::GraphUpdateRequest::Tagging(Collider->bounds(), ClosedTag));
}

// Opens the whole area first and then closes again what others hold. If this obstacle leaves x
// 0..4 while another holds 3..6, only 0..3 ends up open.
void TaggingGridObstacle2D::Reopen(pathfinding::AstarPath& astar, const engine::Bounds& area) {
    astar.UpdateGraphs(pathfinding::GraphUpdateRequest::Tagging(area, GraphGate::OpenTag));
    // Updates apply in order: what still closes part of the area closes it again.
    for (const GraphGate* gate : engine::Object::FindObjectsOfType<GraphGate>())
        if (const auto closed = gate->ClosedArea(); closed && closed->Intersects(area))
            astar.UpdateGraphs(pathfinding::GraphUpdateRequest::Tagging(*closed, GraphGate::ClosedTag));
    for (const TaggingGridObstacle2D* other : engine::Object::FindObjectsOfType<TaggingGridObstacle2D>())
        if (other != this && other->Collider && other->PreviousBounds.Intersects(area))
            astar.UpdateGraphs(pathfinding::GraphUpdateRequest::Tagging(other->PreviousBounds, ClosedTag));
}

// The old area is opened before the new one is tagged. In the reverse order, a short move would
// reopen the nodes where the two overlap.
void TaggingGridObstacle2D::DoUpdateGraphs() {
    if (!Collider) StartUp();
    pathfinding::AstarPath* astar = pathfinding::AstarPath::active();
    if (astar != nullptr) {
        astar->UpdateGraphs(pathfinding::GraphUpdateRequest(PreviousBounds));
        Reopen(*astar, PreviousBounds);
    }
    // A switched-off collider has no bounds of its own: its area stays where it was, closed.
    const engine::Bounds bounds = Collider->enabled() ? Collider->bounds() : PreviousBounds;
    if (astar != nullptr) astar->UpdateGraphs(pathfinding::GraphUpdateRequest::Tagging(bounds, ClosedTag));
    PreviousBounds = bounds;
    Record();
}

void TaggingGridObstacle2D::ReleaseArea(pathfinding::AstarPath& astar) {
    DynamicGridObstacle::ReleaseArea(astar);
    Reopen(astar, PreviousBounds);
}

} // namespace gloamwick
