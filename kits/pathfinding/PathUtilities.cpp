/*
 * Answers reachability questions on the grid graph. The area comparison is a cheap first test that
 * ignores tags; only a restrictive tag mask makes the second overload flood the graph with BFS.
 */
#include "kits/pathfinding/PathUtilities.h"

#include <algorithm>

namespace pathfinding {

bool PathUtilities::IsPathPossible(const std::vector<GraphNode>& nodes) {
    if (nodes.empty()) return true;
    const std::uint32_t area = nodes.front().Area();
    return std::all_of(nodes.begin(), nodes.end(),
                       [area](const GraphNode& n) { return n && n.Walkable() && n.Area() == area; });
}

bool PathUtilities::IsPathPossible(const std::vector<GraphNode>& nodes, int tagMask) {
    if (!IsPathPossible(nodes)) return false;
    if (tagMask == -1 || nodes.empty()) return true;
    // BFS does not test the seed's tag, so the first node counts as reached even if the mask
    // excludes it.
    const std::vector<GraphNode> reached = BFS(nodes.front(), -1, tagMask);
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(nodes.front().graph->CountNodes()), 0);
    for (const GraphNode& n : reached)
        seen[static_cast<std::size_t>(n.index)] = 1;
    return std::all_of(nodes.begin(), nodes.end(), [&](const GraphNode& n) {
        return n.graph == nodes.front().graph && seen[static_cast<std::size_t>(n.index)] != 0;
    });
}

std::vector<GraphNode> PathUtilities::BFS(GraphNode seed, int depth, int tagMask,
                                          const std::function<bool(GraphNode)>& filter) {
    std::vector<GraphNode> order;
    if (!seed || !seed.Walkable()) return order;
    const GridGraph& graph = *seed.graph;
    std::vector<int> distance(static_cast<std::size_t>(graph.CountNodes()), -1);
    distance[static_cast<std::size_t>(seed.index)] = 0;
    order.push_back(seed);
    // The result list doubles as the queue. It is read by index and the node is copied, since
    // push_back may reallocate the list.
    for (std::size_t head = 0; head < order.size(); ++head) {
        const GraphNode n = order[head];
        const int d = distance[static_cast<std::size_t>(n.index)];
        // With depth 2, nodes two steps away are listed but not expanded.
        if (depth >= 0 && d >= depth) continue;
        n.GetConnections([&](GraphNode m) {
            int& seen = distance[static_cast<std::size_t>(m.index)];
            if (seen >= 0 || !TagAllowed(tagMask, m.Tag())) return;
            // A rejected node stays unmarked, so the filter may be asked about it again from
            // another neighbour.
            if (filter && !filter(m)) return;
            seen = d + 1;
            order.push_back(m);
        });
    }
    return order;
}

} // namespace pathfinding
