#pragma once
#include "kits/pathfinding/GridGraph.h"

#include <cstdint>
#include <vector>

namespace pathfinding {

// A* over one grid graph with a binary heap, an admissible octile heuristic and a tag mask. The
// per-node arrays and the heap are kept between searches, so a search allocates nothing once the
// arrays have grown to the graph. A search can run in slices (Step with a node budget) so that the
// frame never waits on a long one.
class PathSearch {
  public:
    enum class Status { Idle, Running, Found, Partial, Failed };

    // Starts a search from node `start` to node `end`. With `partial`, a target that cannot be
    // reached yields the path to the reached node closest to it (by the heuristic).
    void Begin(const GridGraph& graph, int start, int end, int tagMask, bool partial);
    // Expands up to `budget` nodes (the budget is lowered by what was used).
    Status Step(int& budget);
    // Begin + Step until done; the nodes from start to the end node go into `out`.
    Status Run(const GridGraph& graph, int start, int end, int tagMask, bool partial, std::vector<int>& out);
    // The nodes from the start to the node the search ended at (after Found or Partial).
    void Trace(std::vector<int>& out) const;

    Status status() const { return status_; }
    std::uint32_t Cost() const {
        return resultNode_ >= 0 ? nodes_[static_cast<std::size_t>(resultNode_)].g : 0;
    }
    int ResultNode() const { return resultNode_; }
    int Expanded() const { return expanded_; }
    void Abort() { status_ = Status::Idle; }

  private:
    // Ordered by f, then by h (the node nearer the target first), as one key.
    struct HeapEntry {
        std::uint64_t key;
        int node;
        std::uint32_t f() const { return static_cast<std::uint32_t>(key >> 32); }
        std::uint32_t h() const { return static_cast<std::uint32_t>(key); }
        static HeapEntry Make(std::uint32_t f, std::uint32_t h, int node) {
            return {(static_cast<std::uint64_t>(f) << 32) | h, node};
        }
    };
    void Push(HeapEntry e);
    HeapEntry Pop();
    // One record per node, so that a relaxation touches one cache line.
    struct NodeState {
        std::uint32_t g = 0;
        int parent = -1;
        std::uint32_t stamp = 0;
        std::uint32_t closed = 0;
    };
    std::uint32_t HeuristicAt(int x, int y) const;
    void Finish(Status status, int node);

    const GridGraph* graph_ = nullptr;
    std::vector<NodeState> nodes_;
    std::vector<HeapEntry> heap_;
    std::uint32_t searchId_ = 0;
    int start_ = -1;
    int end_ = -1;
    int endX_ = 0;
    int endY_ = 0;
    int tagMask_ = -1;
    bool partial_ = false;
    int bestNode_ = -1;
    std::uint32_t bestH_ = 0;
    int resultNode_ = -1;
    int expanded_ = 0;
    Status status_ = Status::Idle;
};

} // namespace pathfinding
