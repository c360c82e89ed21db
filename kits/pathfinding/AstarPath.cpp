/*
 * Runs path requests and graph updates for the active instance. StartPath queues a request; once a
 * frame ProcessFrame applies due updates, then BeginCurrent picks the start and end nodes and sets
 * up the search of their graph, which is stepped until it ends or the budget runs out. Complete
 * copies the result into the path, and Return posts it to the main-thread queue, as it does for
 * failures. The searches run parallel to the graphs by index, and whenever the graphs change, the
 * path in progress goes back to the front of the queue to start over.
 */
#include "kits/pathfinding/AstarPath.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "kits/pathfinding/Seeker.h"

#include <algorithm>
#include <limits>

namespace pathfinding {

GLOAMWICK_CLASS(AstarPath, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(AstarPath, Scan);
    GLOAMWICK_METHOD(AstarPath, FlushGraphUpdates);
}

namespace {
engine::Ref<AstarPath> activeInstance;
// Bumped by Engine::Reset, so that a result still waiting in the main-thread queue is dropped.
unsigned worldGeneration = 0;

// Initializing this constant installs both hooks during static initialization, so no scene object
// has to do it. The update hook does nothing while there is no active instance.
[[maybe_unused]] const bool registered = [] {
    engine::Engine::AddHook(
        engine::FramePhase::Update,
        [] {
            if (AstarPath* astar = AstarPath::active()) astar->ProcessFrame();
        },
        AstarPath::kHookOrder);
    engine::Engine::AddHook(engine::FramePhase::Reset, [] {
        activeInstance = nullptr;
        ++worldGeneration;
    });
    return true;
}();
} // namespace

AstarPath* AstarPath::active() {
    return activeInstance.get();
}

void AstarPath::Awake() {
    activeInstance = engine::Ref<AstarPath>(this);
    if (scanOnStartup && !graphs.empty()) Scan();
}

void AstarPath::OnDestroy() {
    // A newer instance may have taken over by now; it must stay active.
    if (activeInstance.get() == this) activeInstance = nullptr;
    // Requests that can no longer be searched come back failed.
    if (current_) paths_.push_front(std::move(current_));
    for (const PathPtr& p : paths_) {
        p->FailWithError("the pathfinding object was destroyed");
        Return(p);
    }
    paths_.clear();
}

void AstarPath::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("graphs", graphs);
    visitor.Field("scanOnStartup", scanOnStartup);
    visitor.Field("maxNodesPerFrame", maxNodesPerFrame);
}

void AstarPath::Scan() {
    scanning_ = true;
    try {
        for (GridGraph& graph : graphs)
            graph.Scan();
    } catch (...) {
        // A graph with invalid dimensions throws. The flag is cleared first so that isScanning
        // does not stay true, and the exception goes on to the caller.
        scanning_ = false;
        throw;
    }
    scanning_ = false;
    searches_.resize(graphs.size());
    if (current_) paths_.push_front(std::move(current_)); // search it again on the new nodes
}

void AstarPath::UpdateGraphs(const GraphUpdateRequest& request) {
    // Due at minus infinity, so the update passes the time test whatever the clock says.
    updates_.push_back({request, -std::numeric_limits<float>::infinity()});
}

void AstarPath::UpdateGraphs(const GraphUpdateRequest& request, float delay) {
    updates_.push_back({request, engine::Time::time() + delay});
}

void AstarPath::FlushGraphUpdates() {
    ApplyUpdates(true);
}

// Applies the due updates in the order they were queued, or the whole queue when `all` is set.
// Example: queued at time 10 with a delay of 2, an update is due at 12; a pass at 11 keeps it and
// the first pass at 12 or later applies it.
void AstarPath::ApplyUpdates(bool all) {
    if (updates_.empty()) return;
    const float now = engine::Time::time();
    bool applied = false;
    std::vector<PendingUpdate> later;
    for (const PendingUpdate& u : updates_) {
        if (!all && u.due > now) {
            later.push_back(u);
            continue;
        }
        for (GridGraph& graph : graphs)
            graph.UpdateArea(u.request);
        applied = true;
    }
    updates_.swap(later);
    if (!applied) return;
    // UpdateArea renews links but not area numbers. Those take a flood fill of the whole graph, so
    // it is done once after the batch rather than per update.
    for (GridGraph& graph : graphs)
        graph.RecalculateAreas();
    // Its half-finished search has followed links that may be gone, so BeginCurrent has to start
    // it again, with its end nodes chosen anew.
    if (current_) paths_.push_front(std::move(current_));
}

GraphNode AstarPath::GetNearest(engine::Vector3 position, const NNConstraint& constraint) const {
    GraphNode best;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (const GridGraph& graph : graphs) {
        const GraphNode n = graph.GetNearest(position, constraint);
        if (!n) continue;
        const engine::Vector3 d = n.position().ToVector3() - position;
        // Height is ignored: distance is measured in x and y to the node's centre. On a tie the
        // earlier graph wins.
        const float sqr = d.x * d.x + d.y * d.y;
        if (sqr < bestSqr) bestSqr = sqr, best = n;
    }
    return best;
}

void AstarPath::StartPath(const PathPtr& path) {
    path->state_ = PathState::Queued;
    AstarPath* astar = active();
    if (astar == nullptr) {
        path->FailWithError("no active pathfinding object");
        // Even this immediate failure goes through the queue, so the callback never runs inside
        // StartPath.
        Return(path);
        return;
    }
    astar->paths_.push_back(path);
}

// Takes the next request. Afterwards current_ either holds a path whose search has begun, or is
// empty because the path was returned as failed.
void AstarPath::BeginCurrent() {
    current_ = std::move(paths_.front());
    paths_.pop_front();
    Path& p = *current_;
    p.state_ = PathState::Computing;
    if (p.error()) { // cancelled while it waited
        Return(std::exchange(current_, nullptr));
        return;
    }
    // ProcessFrame and Complete cast current_ to ABPath unchecked; this test is what allows it.
    auto* ab = dynamic_cast<ABPath*>(&p);
    if (ab == nullptr) {
        p.FailWithError("the pathfinding object computes two-point paths only");
        Return(std::exchange(current_, nullptr));
        return;
    }
    NNConstraint constraint;
    constraint.constrainTags = true;
    constraint.tags = p.enabledTags;
    ab->startNode = GetNearest(ab->originalStartPoint, constraint);
    // The end is looked up in the start's graph alone, since a search runs within one graph.
    ab->endNode =
        ab->startNode ? ab->startNode.graph->GetNearest(ab->originalEndPoint, constraint) : GraphNode{};
    if (!ab->startNode || !ab->endNode) {
        p.FailWithError("no node near the start or the end of the path");
        Return(std::exchange(current_, nullptr));
        return;
    }
    // A node points at its graph inside the graphs vector, so the pointer difference is the index
    // of the matching search.
    const auto graphIndex = static_cast<std::size_t>(ab->startNode.graph - graphs.data());
    searches_[graphIndex].Begin(*ab->startNode.graph, ab->startNode.index, ab->endNode.index, p.enabledTags,
                                ab->calculatePartial);
}

void AstarPath::ProcessFrame() {
    ApplyUpdates(false);
    if (searches_.size() != graphs.size()) searches_.resize(graphs.size());
    // At least one node, so a setting of zero or less still lets searches advance.
    int budget = std::max(1, maxNodesPerFrame);
    while (current_ || !paths_.empty()) {
        if (!current_) {
            BeginCurrent();
            // Goes back to the loop's test, because BeginCurrent may have returned the path and
            // left current_ empty.
            continue;
        }
        auto& ab = static_cast<ABPath&>(*current_);
        if (ab.error()) { // cancelled mid-search
            Return(std::exchange(current_, nullptr));
            continue;
        }
        PathSearch& search = searches_[static_cast<std::size_t>(ab.startNode.graph - graphs.data())];
        if (search.Step(budget) == PathSearch::Status::Running) break; // the budget is spent
        Complete(std::exchange(current_, nullptr));
    }
}

void AstarPath::Complete(const PathPtr& path) {
    auto& ab = static_cast<ABPath&>(*path);
    PathSearch& search = searches_[static_cast<std::size_t>(ab.startNode.graph - graphs.data())];
    const PathSearch::Status status = search.status();
    if (status == PathSearch::Status::Failed) {
        ab.FailWithError("the end of the path cannot be reached");
    } else {
        search.Trace(trace_);
        // A search that ended as partial still counts as whole if the node it reached is the
        // requested end.
        ab.partial = status == PathSearch::Status::Partial && search.ResultNode() != ab.endNode.index;
        ab.path.clear();
        ab.vectorPath.clear();
        ab.vectorPathNodes.clear();
        for (std::size_t i = 0; i < trace_.size(); ++i) {
            const GraphNode n = ab.startNode.graph->Node(trace_[i]);
            ab.path.push_back(n);
            ab.vectorPath.push_back(n.position().ToVector3());
            // Each point comes from exactly one node here, so point i maps to node i.
            ab.vectorPathNodes.push_back(static_cast<int>(i));
        }
    }
    Return(path);
}

void AstarPath::Return(const PathPtr& path) {
    // The lambda holds its own copy of the pointer, so the path outlives the queue and the
    // instance that computed it.
    engine::MainThreadQueue::Post([path, generation = worldGeneration] {
        if (generation != worldGeneration) return;
        path->state_ = PathState::Returned;
        if (path->fromSeeker_) {
            // If the seeker is gone the result is dropped; the path's own callback is not tried
            // instead.
            if (Seeker* seeker = path->seeker_.get()) seeker->OnPathComplete(path);
            return;
        }
        if (path->callback) path->callback(path);
    });
}

} // namespace pathfinding
