#pragma once
#include "kits/pathfinding/GridGraph.h"

#include <functional>
#include <vector>

namespace pathfinding {

class PathUtilities {
  public:
    // Whether a path could still run through these nodes: every one walkable and all in one
    // connected area. Empty lists are possible.
    static bool IsPathPossible(const std::vector<GraphNode>& nodes);
    // The same, and every node reachable from the first over nodes the tag mask allows.
    static bool IsPathPossible(const std::vector<GraphNode>& nodes, int tagMask);
    // The nodes reachable from `seed` over connections into nodes the tag mask allows, in
    // breadth-first order (the seed first), at most `depth` steps away (-1: no limit).
    static std::vector<GraphNode> BFS(GraphNode seed, int depth = -1, int tagMask = -1,
                                      const std::function<bool(GraphNode)>& filter = {});
};

} // namespace pathfinding
