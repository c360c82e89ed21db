/*
 * Ties path requests to a component that has one current request at a time. StartPath cancels an
 * unfinished predecessor, stamps the request with this seeker's settings and hands it to
 * AstarPath; OnPathComplete takes the result and notifies listeners.
 */
#include "kits/pathfinding/Seeker.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "kits/pathfinding/AstarPath.h"

#include <algorithm>

namespace pathfinding {

GLOAMWICK_CLASS(Seeker, engine::MonoBehaviour) {}

void Seeker::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("traversableTags", traversableTags);
    // The enums pass through the visitor as ints and are then clamped, so a value of 7 becomes 4.
    int start = static_cast<int>(startEndModifier.exactStartPoint);
    int end = static_cast<int>(startEndModifier.exactEndPoint);
    visitor.Field("exactStartPoint", start);
    visitor.Field("exactEndPoint", end);
    startEndModifier.exactStartPoint = static_cast<Exactness>(std::clamp(start, 0, 4));
    startEndModifier.exactEndPoint = static_cast<Exactness>(std::clamp(end, 0, 4));
}

PathPtr Seeker::StartPath(engine::Vector3 start, engine::Vector3 end, OnPathDelegate callback) {
    return StartPath(ABPath::Construct(start, end), std::move(callback));
}

PathPtr Seeker::StartPath(const PathPtr& path, OnPathDelegate callback, int /*graphMask*/) {
    // Must run before current_ is replaced, or the older request could no longer be reached to
    // cancel it.
    CancelCurrentPathRequest();
    if (callback) path->callback = std::move(callback);
    path->enabledTags = traversableTags;
    path->seeker_ = this;
    path->fromSeeker_ = true;
    current_ = path;
    AstarPath::StartPath(path);
    return path;
}

bool Seeker::IsDone() const {
    return current_ == nullptr || current_->IsDone();
}

void Seeker::CancelCurrentPathRequest() {
    if (!current_ || current_->IsDone()) return;
    // This flag silences the callbacks; an error alone does not, so a search that failed by itself
    // is still reported.
    current_->canceled_ = true;
    current_->FailWithError("canceled by the seeker");
}

void Seeker::OnDisable() {
    CancelCurrentPathRequest();
}

void Seeker::OnDestroy() {
    CancelCurrentPathRequest();
}

void Seeker::OnPathComplete(const PathPtr& path) {
    // A replaced or canceled request, or a seeker switched off meanwhile, never calls back.
    if (path != current_ || path->canceled_ || !isActiveAndEnabled()) return;
    // The end points are adjusted before either callback runs, so listeners see the final points.
    // Failed paths skip this step.
    if (auto* ab = dynamic_cast<ABPath*>(path.get()); ab != nullptr && !path->error())
        startEndModifier.Apply(*ab);
    if (path->callback) path->callback(path);
    pathCallback.Raise(path);
}

} // namespace pathfinding
