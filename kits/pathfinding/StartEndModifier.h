#pragma once
#include "engine/math/Vector3.h"

#include <functional>

namespace pathfinding {

class ABPath;

// How the first and last points of a path are placed relative to its first and last nodes.
enum class Exactness {
    SnapToNode = 0,    // the node's position
    Original = 1,      // the requested point itself
    Interpolate = 2,   // the requested point projected on the first (last) connection of the path
    ClosestOnNode = 3, // the point of the node's square nearest to the requested point
    NodeConnection = 4 // the nearest point on the node's own half of any of its connections
};

struct StartEndModifier {
    Exactness exactStartPoint = Exactness::ClosestOnNode;
    Exactness exactEndPoint = Exactness::ClosestOnNode;
    // When set, gives the start point at post-processing time in place of the requested one, so a
    // path computed over several frames starts where the agent is when it comes back.
    std::function<engine::Vector3()> adjustStartPoint;

    // Builds the point list of a computed path from its nodes.
    void Apply(ABPath& path) const;
};

} // namespace pathfinding
