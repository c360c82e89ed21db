#include "game/guards/SpreadNodes.h"

#include <algorithm>

namespace gloamwick {

std::vector<pathfinding::GraphNode> CollectNodes(pathfinding::GraphNode seed, int count) {
    std::vector<pathfinding::GraphNode> nodes;
    if (!seed || count <= 0) return nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    pathfinding::GraphNode current = seed;
    // Each node is expanded once; once every listed node has been, nothing new can be reached.
    for (std::size_t expanded = 0;; ++expanded) {
        current.GetConnections([&](pathfinding::GraphNode next) {
            if (std::find(nodes.begin(), nodes.end(), next) == nodes.end()) nodes.push_back(next);
        });
        if (nodes.size() >= static_cast<std::size_t>(count)) return nodes;
        if (expanded >= nodes.size()) break;
        current = nodes[expanded];
    }
    if (std::find(nodes.begin(), nodes.end(), seed) == nodes.end()) nodes.push_back(seed);
    return nodes;
}

} // namespace gloamwick
