#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "kits/pathfinding/GraphUpdateRequest.h"
#include "kits/pathfinding/Int3.h"
#include "kits/pathfinding/NNConstraint.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace pathfinding {

class GridGraph;

// A node of a grid graph, by value: the graph and the node's index in its flat arrays. Valid until
// the graph is scanned again with other dimensions.
struct GraphNode {
    const GridGraph* graph = nullptr;
    int index = -1;

    explicit operator bool() const { return graph != nullptr && index >= 0; }
    bool Walkable() const;
    unsigned Tag() const;
    std::uint32_t Area() const;
    std::uint32_t Penalty() const;
    Int3 position() const;
    // The connected nodes, in the kit's connection order (see GridGraph::Direction).
    template <class F> void GetConnections(F&& each) const;
    friend bool operator==(const GraphNode&, const GraphNode&) = default;
};

enum class NumNeighbours { Four = 4, Eight = 8 };

// A rectangular grid of square nodes in the x-y plane: `width` × `depth` nodes of `nodeSize`, centred
// on `center`, turned by `rotation` degrees about z. Node (x, y) has index x + y × width; its centre
// is half a node in from its cell's corner. Walkability comes from a physics check at each node
// centre: a circle of `collision.diameter` × nodeSize against `collision.mask`.
class GridGraph {
  public:
    // The kit's connection order: the four axis steps, then the four diagonals.
    //   0 (0,-1)  1 (1,0)  2 (0,1)  3 (-1,0)  4 (1,-1)  5 (1,1)  6 (-1,1)  7 (-1,-1)
    static constexpr std::array<int, 8> DirX = {0, 1, 0, -1, 1, 1, -1, -1};
    static constexpr std::array<int, 8> DirY = {-1, 0, 1, 0, -1, 1, 1, -1};

    struct Collision {
        bool collisionCheck = true;
        float diameter = 1.0f; // in node sizes
        int mask = 0;
        void VisitFields(engine::FieldVisitor& visitor);
    };

    int width = 0;
    int depth = 0;
    float nodeSize = 1.0f;
    engine::Vector3 center;
    float rotation = 0.0f;
    NumNeighbours neighbours = NumNeighbours::Eight;
    // With corner cutting a diagonal step needs one of the two axis steps beside it, else both.
    bool cutCorners = false;
    std::uint32_t initialPenalty = 0;
    Collision collision;

    void SetDimensions(int newWidth, int newDepth, float newNodeSize);
    // Builds every node: positions, physics walkability, connections and connected areas. Tags and
    // penalties start at 0 and `initialPenalty`.
    void Scan();
    bool IsScanned() const { return !walkable_.empty(); }
    int CountNodes() const { return static_cast<int>(walkable_.size()); }

    GraphNode Node(int index) const { return {this, index}; }
    GraphNode NodeAt(int x, int y) const;
    int IndexOf(int x, int y) const { return x + y * width; }
    int XOf(int index) const { return index % width; }
    int YOf(int index) const { return index / width; }

    bool Walkable(int i) const { return walkable_[i] != 0; }
    unsigned Tag(int i) const { return tag_[i]; }
    std::uint32_t Penalty(int i) const { return penalty_[i]; }
    std::uint32_t Area(int i) const { return area_[i]; }
    Int3 Position(int i) const { return position_[i]; }
    std::uint8_t Connections(int i) const { return connections_[i]; }
    bool HasConnection(int i, int dir) const { return (connections_[i] >> dir) & 1u; }
    int Neighbour(int i, int dir) const { return i + DirX[dir] + DirY[dir] * width; }

    // Direct edits; call RecalculateConnections/RecalculateAreas (or go through a graph update).
    void SetWalkable(int i, bool walkable) { walkable_[i] = walkable ? 1 : 0; }
    void SetTag(int i, unsigned tag) { tag_[i] = static_cast<std::uint8_t>(tag & 31u); }
    void SetPenalty(int i, std::uint32_t penalty) { penalty_[i] = penalty; }

    // Step costs in the kit's integer units (millimetres): an axis step and a diagonal step.
    std::uint32_t StraightCost() const { return straightCost_; }
    std::uint32_t DiagonalCost() const { return diagonalCost_; }
    // Admissible for the step costs: octile with eight neighbours, Manhattan with four.
    std::uint32_t Heuristic(int from, int to) const;
    // The same for a step of dx, dy nodes (both >= 0).
    std::uint32_t HeuristicOfDelta(std::uint32_t dx, std::uint32_t dy) const {
        if (neighbours == NumNeighbours::Four) return straightCost_ * (dx + dy);
        const std::uint32_t lo = dx < dy ? dx : dy, hi = dx < dy ? dy : dx;
        return diagonalCost_ * lo + straightCost_ * (hi - lo);
    }

    // Graph coordinates: node centres at (x + 0.5, y + 0.5).
    engine::Vector3 GraphPointToWorld(float gx, float gy) const;
    void WorldToGraph(engine::Vector3 world, float& gx, float& gy) const;
    // The centre of node (x, y) in world units, before rounding to millimetres.
    engine::Vector3 NodeCentre(int x, int y) const { return GraphPointToWorld(x + 0.5f, y + 0.5f); }
    // The point of the node's square nearest to `world` (z of the node).
    engine::Vector3 ClosestPointOnNode(int i, engine::Vector3 world) const;

    // The nearest node to `position` that meets the constraint, searching outwards ring by ring
    // until no closer node can exist. A null node when none qualifies.
    GraphNode GetNearest(engine::Vector3 position, const NNConstraint& constraint) const;
    bool Suitable(int i, const NNConstraint& constraint) const;

    // The nodes whose centre lies in the bounds (x and y), in index order.
    std::vector<GraphNode> GetNodesInRegion(const engine::Bounds& bounds) const;
    // Applies one update to the nodes under its bounds and reconnects them and their neighbours.
    // Areas are left to RecalculateAreas, so that a batch of updates floods once.
    void UpdateArea(const GraphUpdateRequest& request);
    // Whether the physics check finds the node free.
    bool CheckWalkable(engine::Vector3 world) const;

    void RecalculateConnections(int minX, int minY, int maxX, int maxY);
    // Floods the connected areas: walkable nodes joined by connections share an area (1, 2, ...);
    // unwalkable nodes have area 0.
    void RecalculateAreas();
    int AreaCount() const { return areaCount_; }

    void VisitFields(engine::FieldVisitor& visitor);

  private:
    void CalculateConnections(int i);
    // The node rectangle that a bounds box covers, grown by `margin` world units.
    bool RectOf(const engine::Bounds& bounds, float margin, int& minX, int& minY, int& maxX, int& maxY) const;
    bool InBounds2D(const engine::Bounds& bounds, float margin, engine::Vector3 p) const;

    std::vector<std::uint8_t> walkable_;
    std::vector<std::uint8_t> tag_;
    std::vector<std::uint8_t> connections_;
    std::vector<std::uint32_t> penalty_;
    std::vector<std::uint32_t> area_;
    std::vector<Int3> position_;
    std::vector<int> floodQueue_;
    std::uint32_t straightCost_ = 1000;
    std::uint32_t diagonalCost_ = 1414;
    int areaCount_ = 0;
};

inline bool GraphNode::Walkable() const {
    return graph->Walkable(index);
}
inline unsigned GraphNode::Tag() const {
    return graph->Tag(index);
}
inline std::uint32_t GraphNode::Area() const {
    return graph->Area(index);
}
inline std::uint32_t GraphNode::Penalty() const {
    return graph->Penalty(index);
}
inline Int3 GraphNode::position() const {
    return graph->Position(index);
}
template <class F> void GraphNode::GetConnections(F&& each) const {
    const std::uint8_t bits = graph->Connections(index);
    for (int dir = 0; dir < 8; ++dir)
        if ((bits >> dir) & 1u) each(GraphNode{graph, graph->Neighbour(index, dir)});
}

} // namespace pathfinding
