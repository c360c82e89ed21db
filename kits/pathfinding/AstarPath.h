#pragma once
#include "engine/MonoBehaviour.h"
#include "kits/pathfinding/GraphUpdateRequest.h"
#include "kits/pathfinding/GridGraph.h"
#include "kits/pathfinding/NNConstraint.h"
#include "kits/pathfinding/Path.h"
#include "kits/pathfinding/PathSearch.h"

#include <deque>
#include <vector>

namespace pathfinding {

// The scene's pathfinding service: its grid graphs, the queue of path requests and the queue of
// graph updates. Once per frame, in the update phase, it applies the graph updates that are due and
// then computes queued paths up to a node budget; finished paths go back through the engine's
// main-thread queue, so every path callback runs on the main thread at least one frame after the
// request, and a long search is spread over frames instead of holding one up.
class AstarPath : public engine::MonoBehaviour {
  public:
    static constexpr int kHookOrder = 100;
    // Wakes after the level's colliders have joined the physics world, so the first scan sees them.
    static constexpr int ExecutionOrder = 1000;

    std::vector<GridGraph> graphs;
    bool scanOnStartup = true;
    // Nodes the searches may expand per frame, over all paths.
    int maxNodesPerFrame = 200000;

    // The active instance (the last one awake), or nullptr.
    static AstarPath* active();

    // Builds every graph now. Paths in flight are searched again on the new graphs.
    void Scan();
    bool isScanning() const { return scanning_; }

    // Queues an update for the next pathfinding pass of a frame, or for `delay` seconds of game time
    // from now.
    void UpdateGraphs(const GraphUpdateRequest& request);
    void UpdateGraphs(const GraphUpdateRequest& request, float delay);
    // Applies every queued update now, the delayed ones included.
    void FlushGraphUpdates();
    int PendingGraphUpdates() const { return static_cast<int>(updates_.size()); }

    // Queues a path; its callbacks run on the main thread once it is done.
    static void StartPath(const PathPtr& path);

    GraphNode GetNearest(engine::Vector3 position,
                         const NNConstraint& constraint = NNConstraint::Default()) const;

    // The pathfinding pass of a frame: due updates, then searches.
    void ProcessFrame();
    int QueuedPaths() const { return static_cast<int>(paths_.size()) + (current_ ? 1 : 0); }

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    struct PendingUpdate {
        GraphUpdateRequest request;
        float due;
    };
    void ApplyUpdates(bool all);
    void BeginCurrent();
    void Complete(const PathPtr& path);
    static void Return(const PathPtr& path);

    std::deque<PathPtr> paths_;
    PathPtr current_;
    std::vector<PathSearch> searches_;
    std::vector<int> trace_;
    std::vector<PendingUpdate> updates_;
    bool scanning_ = false;
};

} // namespace pathfinding
