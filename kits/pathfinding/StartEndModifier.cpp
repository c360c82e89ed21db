/*
 * Turns the nodes of a computed path into the points an agent walks along. Apply first lists one
 * point per node, then has Place work out where the path really starts and ends and overwrites the
 * first and last points with the results. Place reads node positions and never the point list, so
 * the two ends don't influence each other.
 */
#include "kits/pathfinding/StartEndModifier.h"

#include "kits/pathfinding/Path.h"

#include <algorithm>
#include <limits>

namespace pathfinding {

namespace {
// Projects p on the line through a and b and clamps to the segment. With a = (0,0,0), b = (4,0,0)
// and p = (1,0,3), t = 4/16 = 0.25 gives (1,0,0); p = (6,0,0) clamps to b. Coinciding ends give a,
// which avoids dividing by zero.
engine::Vector3 ClosestOnSegment(engine::Vector3 a, engine::Vector3 b, engine::Vector3 p) {
    const engine::Vector3 ab = b - a;
    const float len2 = engine::Vector3::Dot(ab, ab);
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(engine::Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// `node` is the path's first (last) node and `next` the one after (before) it, or -1.
engine::Vector3 Place(Exactness mode, const ABPath& path, int node, int next, engine::Vector3 requested) {
    // `node` has to be a valid index into path.path; only `next` is checked.
    const GraphNode n = path.path[node];
    const engine::Vector3 pos = n.position().ToVector3();
    switch (mode) {
    case Exactness::SnapToNode:
        return pos;
    case Exactness::Original:
        return requested;
    case Exactness::Interpolate:
        if (next < 0) return pos;
        return ClosestOnSegment(pos, path.path[next].position().ToVector3(), requested);
    case Exactness::ClosestOnNode:
        return n.graph->ClosestPointOnNode(n.index, requested);
    case Exactness::NodeConnection: {
        // The node's own position is the first candidate, so a node without connections yields
        // that.
        engine::Vector3 best = pos;
        float bestSqr = (requested - pos).sqrMagnitude();
        n.GetConnections([&](GraphNode other) {
            // Stopping at the midpoint keeps the result on this node's side: with the node at x =
            // 0, a neighbour at x = 2 and a request at x = 1.7, the point is x = 1.
            const engine::Vector3 half = (pos + other.position().ToVector3()) * 0.5f;
            const engine::Vector3 c = ClosestOnSegment(pos, half, requested);
            const float sqr = (requested - c).sqrMagnitude();
            if (sqr < bestSqr) bestSqr = sqr, best = c;
        });
        return best;
    }
    }
    return pos;
}
} // namespace

void StartEndModifier::Apply(ABPath& path) const {
    path.vectorPath.clear();
    path.vectorPathNodes.clear();
    const int count = static_cast<int>(path.path.size());
    // A path without nodes leaves with both lists empty and its startPoint and endPoint untouched.
    if (count == 0) return;
    for (int i = 0; i < count; ++i) {
        path.vectorPath.push_back(path.path[i].position().ToVector3());
        path.vectorPathNodes.push_back(i);
    }
    const engine::Vector3 start = adjustStartPoint ? adjustStartPoint() : path.originalStartPoint;
    path.startPoint = Place(exactStartPoint, path, 0, count > 1 ? 1 : -1, start);
    // A partial path ends at its last node's square, not at the unreachable point.
    const Exactness endMode =
        path.partial && exactEndPoint == Exactness::Original ? Exactness::ClosestOnNode : exactEndPoint;
    path.endPoint = Place(endMode, path, count - 1, count > 1 ? count - 2 : -1, path.originalEndPoint);
    path.vectorPath.front() = path.startPoint;
    path.vectorPath.back() = path.endPoint;
}

} // namespace pathfinding
