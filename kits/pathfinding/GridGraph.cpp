/*
 * Holds a rotatable grid of square nodes in parallel arrays indexed by node, and answers position
 * queries on it. Scan sizes the arrays, tests each node against the physics, then derives links
 * from walkability and area numbers from links; that order matters, as each step reads the one
 * before. UpdateArea changes the nodes in a box and renews the links around them, but leaves area
 * numbers to a later RecalculateAreas call. Queries convert world positions into graph space,
 * where node (x, y) covers the unit square from (x, y) to (x + 1, y + 1), so the grid's rotation
 * matters only in the two conversions.
 */
#include "kits/pathfinding/GridGraph.h"

#include "engine/Serialization.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace pathfinding {

void GridGraph::Collision::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("collisionCheck", collisionCheck);
    visitor.Field("diameter", diameter);
    visitor.Field("mask", mask);
}

void GridGraph::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("width", width);
    visitor.Field("depth", depth);
    visitor.Field("nodeSize", nodeSize);
    visitor.Field("center", center);
    visitor.Field("rotation", rotation);
    // The visitor gets a plain int, and the member is set from it afterwards, so this works for
    // reading and writing alike. A value other than 4 ends up as eight neighbours.
    int connections = static_cast<int>(neighbours);
    visitor.Field("neighbours", connections);
    neighbours = connections == 4 ? NumNeighbours::Four : NumNeighbours::Eight;
    visitor.Field("cutCorners", cutCorners);
    int penalty = static_cast<int>(initialPenalty);
    visitor.Field("initialPenalty", penalty);
    // Penalties are unsigned; a negative input becomes 0 instead of wrapping to a huge cost.
    initialPenalty = static_cast<std::uint32_t>(std::max(0, penalty));
    visitor.Field("collision", collision);
}

// Changes the settings only. The node arrays keep their old size until Scan runs, so call that
// before using the nodes again.
void GridGraph::SetDimensions(int newWidth, int newDepth, float newNodeSize) {
    width = newWidth;
    depth = newDepth;
    nodeSize = newNodeSize;
}

GraphNode GridGraph::NodeAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= depth) return {};
    return {this, IndexOf(x, y)};
}

void GridGraph::Scan() {
    // Written as a negated comparison so that a NaN node size is rejected too.
    if (width <= 0 || depth <= 0 || !(nodeSize > 0.0f))
        throw std::invalid_argument("grid graph: width, depth and node size must be positive (got " +
                                    std::to_string(width) + " x " + std::to_string(depth) + ", node size " +
                                    std::to_string(nodeSize) + ")");
    // Widened before multiplying, so that large dimensions do not overflow int.
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(depth);
    // A rescan starts from nothing: tags, penalties and walkability set by earlier updates are
    // lost.
    walkable_.assign(count, 0);
    tag_.assign(count, 0);
    connections_.assign(count, 0);
    penalty_.assign(count, initialPenalty);
    area_.assign(count, 0);
    position_.resize(count);
    // Costs are whole numbers in the same fixed-point units as node positions. A diagonal step
    // costs about 1.414 times a straight one.
    straightCost_ = static_cast<std::uint32_t>(std::lround(nodeSize * Int3::Precision));
    diagonalCost_ = static_cast<std::uint32_t>(std::lround(nodeSize * Int3::Precision * std::sqrt(2.0)));
    for (int y = 0; y < depth; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = IndexOf(x, y);
            const engine::Vector3 world = NodeCentre(x, y);
            position_[i] = Int3::FromVector3(world);
            walkable_[i] = CheckWalkable(world) ? 1 : 0;
        }
    // Runs after the loop because a link needs the walkability of both its ends.
    RecalculateConnections(0, 0, width - 1, depth - 1);
    RecalculateAreas();
}

bool GridGraph::CheckWalkable(engine::Vector3 world) const {
    if (!collision.collisionCheck) return true;
    // The diameter is given in node sizes: a diameter of 2 with nodes of 0.5 checks a circle of
    // radius 0.5.
    const float radius = collision.diameter * nodeSize * 0.5f;
    return engine::Physics2D::OverlapCircle(engine::Vector2(world.x, world.y), radius, collision.mask) ==
           nullptr;
}

// Moves the origin to the grid's middle, scales by the node size, then turns about the centre.
// Example: with width 10, node size 2 and no rotation, gx 0 lies 10 to the left of the centre and
// gx 5 on it.
engine::Vector3 GridGraph::GraphPointToWorld(float gx, float gy) const {
    const float lx = (gx - width * 0.5f) * nodeSize;
    const float ly = (gy - depth * 0.5f) * nodeSize;
    const float r = rotation * engine::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {center.x + lx * c - ly * s, center.y + lx * s + ly * c, center.z};
}

// The exact inverse of GraphPointToWorld: turns by the opposite angle, divides by the node size,
// then moves the origin back to the corner. Change the two together.
void GridGraph::WorldToGraph(engine::Vector3 world, float& gx, float& gy) const {
    const float dx = world.x - center.x, dy = world.y - center.y;
    const float r = rotation * engine::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    gx = (dx * c + dy * s) / nodeSize + width * 0.5f;
    gy = (-dx * s + dy * c) / nodeSize + depth * 0.5f;
}

engine::Vector3 GridGraph::ClosestPointOnNode(int i, engine::Vector3 world) const {
    float gx = 0, gy = 0;
    WorldToGraph(world, gx, gy);
    const int x = XOf(i), y = YOf(i);
    // Clamping in graph space keeps the point inside the node's square even when the grid is
    // rotated.
    gx = std::clamp(gx, static_cast<float>(x), static_cast<float>(x + 1));
    gy = std::clamp(gy, static_cast<float>(y), static_cast<float>(y + 1));
    engine::Vector3 p = GraphPointToWorld(gx, gy);
    p.z = Position(i).ToVector3().z;
    return p;
}

std::uint32_t GridGraph::Heuristic(int from, int to) const {
    return HeuristicOfDelta(static_cast<std::uint32_t>(std::abs(XOf(from) - XOf(to))),
                            static_cast<std::uint32_t>(std::abs(YOf(from) - YOf(to))));
}

// Each property is compared only if its constrain flag is set; with the three flags off, every
// node is suitable.
bool GridGraph::Suitable(int i, const NNConstraint& constraint) const {
    if (constraint.constrainWalkability && Walkable(i) != constraint.walkable) return false;
    if (constraint.constrainTags && !TagAllowed(constraint.tags, Tag(i))) return false;
    if (constraint.constrainArea && Area(i) != constraint.area) return false;
    return true;
}

// Searches square rings of nodes outwards from the cell under the position and keeps the suitable
// node whose centre is nearest in x and y. An unscanned graph, or one with no suitable node, gives
// an empty result.
GraphNode GridGraph::GetNearest(engine::Vector3 position, const NNConstraint& constraint) const {
    if (!IsScanned()) return {};
    float gx = 0, gy = 0;
    WorldToGraph(position, gx, gy);
    // A position outside the grid starts from the nearest border cell.
    const int cx = std::clamp(static_cast<int>(std::floor(gx)), 0, width - 1);
    const int cy = std::clamp(static_cast<int>(std::floor(gy)), 0, depth - 1);
    int best = -1;
    float bestSqr = std::numeric_limits<float>::infinity();
    auto consider = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= depth) return;
        const int i = IndexOf(x, y);
        if (!Suitable(i, constraint)) return;
        const engine::Vector3 d = Position(i).ToVector3() - position;
        const float sqr = d.x * d.x + d.y * d.y;
        if (sqr < bestSqr) bestSqr = sqr, best = i;
    };
    // Rings this wide cover the whole grid from whichever cell the search starts in.
    const int maxRing = std::max(width, depth);
    for (int r = 0; r <= maxRing; ++r) {
        // Every node of ring r lies at least (r - 1) node sizes from the (clamped) point.
        if (best >= 0) {
            // One ring past the first hit may still hold a nearer centre, so the search does not
            // stop at once. Example: node size 1 and a best distance of 0.5. Ring 1 has bound 0
            // and is searched; ring 2 has bound 1, and 1 > 0.25 ends the loop.
            const float bound = std::max(0, r - 1) * nodeSize;
            if (bound * bound > bestSqr) break;
        }
        if (r == 0) {
            consider(cx, cy);
            continue;
        }
        // The two rows include the corners and the columns below leave them out, so no node is
        // considered twice. Ring 1 is 3 + 3 + 1 + 1 = 8 nodes.
        for (int x = cx - r; x <= cx + r; ++x)
            consider(x, cy - r), consider(x, cy + r);
        for (int y = cy - r + 1; y <= cy + r - 1; ++y)
            consider(cx - r, y), consider(cx + r, y);
    }
    return best >= 0 ? GraphNode{this, best} : GraphNode{};
}

bool GridGraph::InBounds2D(const engine::Bounds& bounds, float margin, engine::Vector3 p) const {
    const engine::Vector3 lo = bounds.min(), hi = bounds.max();
    return p.x >= lo.x - margin && p.x <= hi.x + margin && p.y >= lo.y - margin && p.y <= hi.y + margin;
}

// Finds the index range that encloses the box, grown by the margin. All four corners are converted
// because on a rotated grid each may be an extreme. The range can then hold nodes outside the box,
// so callers test each node with InBounds2D.
bool GridGraph::RectOf(const engine::Bounds& bounds, float margin, int& minX, int& minY, int& maxX,
                       int& maxY) const {
    const engine::Vector3 lo = bounds.min(), hi = bounds.max();
    const engine::Vector3 corners[4] = {{lo.x - margin, lo.y - margin, 0},
                                        {hi.x + margin, lo.y - margin, 0},
                                        {lo.x - margin, hi.y + margin, 0},
                                        {hi.x + margin, hi.y + margin, 0}};
    float gx0 = std::numeric_limits<float>::infinity(), gy0 = gx0, gx1 = -gx0, gy1 = -gx0;
    for (const engine::Vector3& c : corners) {
        float gx = 0, gy = 0;
        WorldToGraph(c, gx, gy);
        gx0 = std::min(gx0, gx), gx1 = std::max(gx1, gx), gy0 = std::min(gy0, gy), gy1 = std::max(gy1, gy);
    }
    // Node x has its centre at x + 0.5: the nodes from floor(g0 - 0.5) + 1 to floor(g1 - 0.5) may lie inside.
    minX = std::max(0, static_cast<int>(std::floor(gx0 - 0.5f)));
    // The range has a node to spare at both ends against rounding. Example: graph coordinates 2 to
    // 5 hold the centres 2.5, 3.5 and 4.5, that is nodes 2 to 4; the formulas give 1 to 5.
    minY = std::max(0, static_cast<int>(std::floor(gy0 - 0.5f)));
    maxX = std::min(width - 1, static_cast<int>(std::floor(gx1 - 0.5f)) + 1);
    maxY = std::min(depth - 1, static_cast<int>(std::floor(gy1 - 0.5f)) + 1);
    // False when the box misses the grid, since clamping then leaves a minimum above its maximum.
    return minX <= maxX && minY <= maxY;
}

std::vector<GraphNode> GridGraph::GetNodesInRegion(const engine::Bounds& bounds) const {
    std::vector<GraphNode> nodes;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!IsScanned() || !RectOf(bounds, 0.0f, minX, minY, maxX, maxY)) return nodes;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const int i = IndexOf(x, y);
            if (InBounds2D(bounds, 0.0f, Position(i).ToVector3())) nodes.push_back({this, i});
        }
    return nodes;
}

// Applies one request to the nodes in its box and renews the links that may have changed. Area
// numbers are stale afterwards, so the caller runs RecalculateAreas once its updates are done.
void GridGraph::UpdateArea(const GraphUpdateRequest& request) {
    if (!IsScanned()) return;
    // Walkability set by the request takes precedence, so the physics is not consulted in that
    // case.
    const bool physics = request.updatePhysics && !request.modifyWalkability;
    // The check circle's radius: a node this far outside the box can still be covered by a
    // collider within it.
    const float margin = physics && collision.collisionCheck ? collision.diameter * nodeSize * 0.5f : 0.0f;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!RectOf(request.bounds, margin, minX, minY, maxX, maxY)) return;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const int i = IndexOf(x, y);
            const engine::Vector3 p = Position(i).ToVector3();
            if (physics && InBounds2D(request.bounds, margin, p)) walkable_[i] = CheckWalkable(p) ? 1 : 0;
            // The margin serves the physics check alone. Walkability, tag and penalty changes
            // apply only to centres inside the box itself.
            if (!InBounds2D(request.bounds, 0.0f, p)) continue;
            if (request.modifyWalkability) walkable_[i] = request.setWalkability ? 1 : 0;
            if (request.modifyTag) SetTag(i, static_cast<unsigned>(request.setTag));
            if (request.addPenalty != 0) {
                // Summed in a signed 64-bit type so that a negative change cannot wrap. A penalty
                // of 100 with -300 added becomes 0.
                const long long sum = static_cast<long long>(penalty_[i]) + request.addPenalty;
                penalty_[i] = static_cast<std::uint32_t>(std::max(0LL, sum));
            }
        }
    // One node wider on each side, because the links of adjacent nodes depend on the walkability
    // of those just changed.
    RecalculateConnections(std::max(0, minX - 1), std::max(0, minY - 1), std::min(width - 1, maxX + 1),
                           std::min(depth - 1, maxY + 1));
}

void GridGraph::RecalculateConnections(int minX, int minY, int maxX, int maxY) {
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            CalculateConnections(IndexOf(x, y));
}

// Builds the node's link bits, bit `dir` standing for direction `dir`. An unwalkable node gets
// none. Straight links must come first, as the diagonal ones are decided from their bits.
void GridGraph::CalculateConnections(int i) {
    std::uint8_t bits = 0;
    if (walkable_[i]) {
        const int x = XOf(i), y = YOf(i);
        for (int dir = 0; dir < 4; ++dir) {
            const int nx = x + DirX[dir], ny = y + DirY[dir];
            if (nx < 0 || ny < 0 || nx >= width || ny >= depth) continue;
            if (walkable_[IndexOf(nx, ny)]) bits |= static_cast<std::uint8_t>(1u << dir);
        }
        if (neighbours == NumNeighbours::Eight)
            for (int dir = 4; dir < 8; ++dir) {
                const int nx = x + DirX[dir], ny = y + DirY[dir];
                if (nx < 0 || ny < 0 || nx >= width || ny >= depth || !walkable_[IndexOf(nx, ny)]) continue;
                // The two straight directions beside the diagonal. Direction 4 looks at bits 0 and
                // 1; direction 7 looks at bits 3 and 0, which is why the second index wraps.
                const bool a = (bits >> (dir - 4)) & 1u, b = (bits >> ((dir - 3) % 4)) & 1u;
                // With corner cutting one open side is enough; without it both must be open, so
                // that a path does not brush past a blocked node.
                if (cutCorners ? (a || b) : (a && b)) bits |= static_cast<std::uint8_t>(1u << dir);
            }
    }
    connections_[i] = bits;
}

// Numbers the connected regions from 1 with a breadth-first fill from each walkable node not yet
// reached. Area 0 is left to unwalkable nodes.
void GridGraph::RecalculateAreas() {
    std::fill(area_.begin(), area_.end(), 0u);
    floodQueue_.clear();
    floodQueue_.reserve(area_.size());
    std::uint32_t next = 0;
    for (int seed = 0; seed < CountNodes(); ++seed) {
        if (!walkable_[seed] || area_[seed] != 0) continue;
        ++next;
        area_[seed] = next;
        floodQueue_.clear();
        floodQueue_.push_back(seed);
        // Goes by index because the vector grows during the loop; it serves as the queue, with
        // head marking the next node to expand.
        for (std::size_t head = 0; head < floodQueue_.size(); ++head) {
            const int n = floodQueue_[head];
            const std::uint8_t bits = connections_[n];
            for (int dir = 0; dir < 8; ++dir) {
                if (!((bits >> dir) & 1u)) continue;
                const int m = Neighbour(n, dir);
                // Numbered as it is queued, not when expanded, so that a node reached from several
                // sides enters the queue once.
                if (area_[m] == 0) area_[m] = next, floodQueue_.push_back(m);
            }
        }
    }
    areaCount_ = static_cast<int>(next);
}

} // namespace pathfinding
