#pragma once
#include "kits/pathfinding/GridGraph.h"

#include <vector>

namespace gloamwick {

// The nodes around `seed` for `count` chasers: the seed's neighbours, then theirs, in the kit's
// connection order (breadth first), each node once. The seed itself comes in as a neighbour of its
// neighbours. When fewer nodes can be reached the list is as long as what was reached (the seed at
// least), so callers index it with care.
std::vector<pathfinding::GraphNode> CollectNodes(pathfinding::GraphNode seed, int count);

} // namespace gloamwick
