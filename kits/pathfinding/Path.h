#pragma once
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "kits/pathfinding/GridGraph.h"
#include "kits/pathfinding/NNConstraint.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pathfinding {

class Path;
class Seeker;
using PathPtr = std::shared_ptr<Path>;
using OnPathDelegate = std::function<void(const PathPtr&)>;

enum class PathState { Created, Queued, Computing, Returned };

// A path request and, once computed, its result: the node list, the point list and whether it
// failed. Whoever keeps a path beyond its callback claims it and releases it when it lets go; each
// claim is released exactly once.
class Path : public std::enable_shared_from_this<Path> {
  public:
    virtual ~Path() = default;

    // Nodes from the start node to the end node, and the points to walk (the node positions, the
    // first and the last adjusted by the seeker's start and end modifier).
    std::vector<GraphNode> path;
    std::vector<engine::Vector3> vectorPath;
    // For each point of vectorPath, the index in `path` of the node it belongs to.
    std::vector<int> vectorPathNodes;
    // Bit t set: nodes of tag t may be entered.
    int enabledTags = -1;
    // The path's own completion callback, run before the seeker's.
    OnPathDelegate callback;

    bool error() const { return error_; }
    bool IsDone() const { return state_ == PathState::Returned; }
    PathState state() const { return state_; }
    const std::string& errorLog() const { return errorLog_; }
    void FailWithError(const std::string& message);

    void Claim(const void* owner);
    // Logs an error when the owner holds no claim: a second release is a fault of the caller.
    void Release(const void* owner);
    int ClaimCount() const { return static_cast<int>(claims_.size()); }
    bool IsClaimedBy(const void* owner) const;

  private:
    friend class AstarPath;
    friend class Seeker;
    bool error_ = false;
    std::string errorLog_;
    PathState state_ = PathState::Created;
    std::vector<const void*> claims_;
    engine::Ref<Seeker> seeker_; // where the result goes back, when a seeker started it
    bool fromSeeker_ = false;
    bool canceled_ = false;
};

// A path between two points: the start and end nodes are the nodes nearest to them that the tag
// mask allows. With calculatePartial, an end that cannot be reached gives the path to the reachable
// node closest to it.
class ABPath : public Path {
  public:
    engine::Vector3 originalStartPoint;
    engine::Vector3 originalEndPoint;
    engine::Vector3 startPoint;
    engine::Vector3 endPoint;
    GraphNode startNode;
    GraphNode endNode;
    bool calculatePartial = false;
    // Set when the path ends at the closest reachable node rather than at the end node.
    bool partial = false;

    static std::shared_ptr<ABPath> Construct(engine::Vector3 start, engine::Vector3 end,
                                             OnPathDelegate callback = {});
};

} // namespace pathfinding
