// Grid queries: nearest nodes under constraints, breadth-first reach, the path-possible test and
// graph updates over bounds.
#include "tests/kits/pathfinding/GridMaps.h"

#include "kits/pathfinding/PathUtilities.h"

#include <gtest/gtest.h>

using namespace pathfinding;
using pathfinding::testing::GridMap;

namespace {

// The positions are checked on a graph that is both moved and turned, so a mistake in the order of
// turning and moving would show. The graph's centre is added after the turn: 10 + 0.25 gives 10250
// millimetres.
TEST(GridGraphGeometry, NodesSitAtCellCentresInWholeMillimetresAndTurnWithTheGraph) {
    GridGraph graph;
    graph.width = 4;
    graph.depth = 2;
    graph.nodeSize = 0.5f;
    graph.center = engine::Vector3(10, 0, 0);
    graph.rotation = 90.0f;
    // The nodes are to come from the geometry alone, with no colliders consulted.
    graph.collision.collisionCheck = false;
    graph.Scan();
    // Node (0, 0) is half a node in from the corner (-1, -0.5) of the unturned grid: (-0.75, -0.25),
    // turned by 90 degrees: (0.25, -0.75).
    EXPECT_EQ(graph.Position(0), (Int3{10250, -750, 0}));
    // The way back undoes centre, turn and node size. The result counts in nodes, so the centre of
    // node (3, 1) is (3.5, 1.5) although a node is only half a unit wide.
    float gx = 0, gy = 0;
    graph.WorldToGraph(graph.Position(graph.IndexOf(3, 1)).ToVector3(), gx, gy);
    EXPECT_NEAR(gx, 3.5f, 1e-4f);
    EXPECT_NEAR(gy, 1.5f, 1e-4f);
}

TEST(GridGraphNearest, HonoursWalkabilityTagsAndAreas) {
    GridMap grid({"a..#..", "...#.T", "...#.b", "...#.."});
    NNConstraint walkable;
    // On a wall the nearest walkable node wins: (2, 2) and (4, 2) tie at one node; the ring search
    // keeps the first it meets.
    GraphNode n = grid.graph.GetNearest({3.5f, 2.5f, 0}, walkable);
    ASSERT_TRUE(n);
    EXPECT_TRUE(n.Walkable());
    // Either side of the wall is accepted: x is 2500 or 4500, both 1000 from the point asked for.
    EXPECT_NEAR(std::abs(n.position().x - 3500), 1000, 1);

    NNConstraint openTag;
    openTag.constrainTags = true;
    // The tags are a bit mask with one bit per tag, so 1 lets in tag 0 only and shuts out the 31
    // of the T node.
    openTag.tags = 1;
    n = grid.graph.GetNearest(grid.Centre('T'), openTag);
    EXPECT_NE(n.index, grid.Find('T'));
    EXPECT_EQ(n.Tag(), 0u);
    EXPECT_NEAR((n.position().ToVector3() - grid.Centre('T')).magnitude(), 1.0f, 1e-4f) << "a neighbour";

    NNConstraint leftArea;
    leftArea.constrainArea = true;
    // The area number is read from a node, as the test does not rely on how areas are numbered.
    leftArea.area = grid.graph.Area(grid.Find('a'));
    n = grid.graph.GetNearest(grid.Centre('b'), leftArea);
    EXPECT_EQ(n.index, grid.graph.IndexOf(2, 1)) << "the nearest node of the other area, across the wall";

    n = grid.graph.GetNearest({-50.0f, 100.0f, 0}, walkable);
    EXPECT_EQ(n.index, grid.Find('a')) << "points off the grid find the nearest edge node";

    // The map has just two areas, so no node can match 99. The answer is then an empty node, not
    // the closest one that breaks the constraint.
    EXPECT_FALSE(grid.graph.GetNearest({1, 1, 0}, [] {
        NNConstraint none;
        none.constrainArea = true;
        none.area = 99;
        return none;
    }()));
}

TEST(GridGraphReach, BreadthFirstInConnectionOrderWithinDepthAndMask) {
    GridMap grid({"...", ".a.", "..."});
    const std::vector<GraphNode> ring = PathUtilities::BFS(grid.graph.Node(grid.Find('a')), 1);
    std::vector<int> order;
    for (const GraphNode& n : ring)
        order.push_back(n.index);
    // The start comes first, then the straight neighbours from below and anticlockwise, then the
    // diagonal ones from lower right in the same sense. A change in the order of connections shows
    // up here.
    EXPECT_EQ(grid.Cells(order), "1,1 1,0 2,1 1,2 0,1 2,0 2,2 0,2 0,0");

    GridMap closed({"a.T.b", ".....", "..###"});
    // A depth of -1 sets no limit. The map has 12 open nodes and one of them is tagged, which
    // leaves 11; b is still reached through the middle row.
    const auto open = PathUtilities::BFS(closed.graph.Node(closed.Find('a')), -1, 1);
    EXPECT_EQ(open.size(), 11u) << "every tag-0 node of the area, none of the tagged";
    // Two steps from the top left corner reach the 3 × 3 block there, less the wall at (2, 0): 8
    // nodes.
    const auto two = PathUtilities::BFS(closed.graph.Node(closed.Find('a')), 2, -1);
    EXPECT_EQ(two.size(), 8u) << "two steps take in the closed node too";
}

TEST(GridGraphReach, PathPossibleNeedsOneAreaAndTheAllowedTags) {
    GridMap grid({"a.T.b", "##.##", "....."});
    std::vector<GraphNode> nodes;
    for (int x = 0; x < 5; ++x)
        nodes.push_back(grid.graph.NodeAt(x, 2));
    EXPECT_TRUE(PathUtilities::IsPathPossible(nodes));
    EXPECT_TRUE(PathUtilities::IsPathPossible(nodes, -1));
    EXPECT_FALSE(PathUtilities::IsPathPossible(nodes, 1)) << "b lies behind the closed node";

    // The order matters: the flag alone leaves the old links in place, the links are rebuilt from
    // the flags, and the areas are then flooded along the links.
    grid.graph.SetWalkable(grid.Find('T'), false);
    grid.graph.RecalculateConnections(0, 0, 4, 2);
    grid.graph.RecalculateAreas();
    EXPECT_FALSE(PathUtilities::IsPathPossible(nodes));
    EXPECT_TRUE(PathUtilities::IsPathPossible({}));
}

TEST(GridGraphUpdate, ChangesOnlyTheNodesUnderTheBoundsThenTheAreas) {
    GridMap grid({"......", "......", "......", "......"});
    ASSERT_EQ(grid.graph.AreaCount(), 1);
    // Taken before any update, so that the links of the nodes away from the wall can be compared
    // with it afterwards.
    const auto before = [&] {
        std::vector<std::tuple<bool, unsigned, std::uint8_t>> s;
        for (int i = 0; i < grid.graph.CountNodes(); ++i)
            s.emplace_back(grid.graph.Walkable(i), grid.graph.Tag(i), grid.graph.Connections(i));
        return s;
    }();

    // A wall down column 2: the box holds the centres (2.5, 0.5) .. (2.5, 3.5) and nothing else.
    GraphUpdateRequest wall(engine::Bounds({2.5f, 2.0f, 0}, {0.8f, 4.0f, 0}));
    // Walkability is set directly by the request here, without asking the physics.
    wall.updatePhysics = false;
    wall.modifyWalkability = true;
    wall.setWalkability = false;
    grid.graph.UpdateArea(wall);
    grid.graph.RecalculateAreas();
    for (int i = 0; i < grid.graph.CountNodes(); ++i) {
        const int x = grid.graph.XOf(i);
        EXPECT_EQ(grid.graph.Walkable(i), x != 2) << "node " << i;
        // Columns 1 and 3 rightly lose their links into column 2, so only columns 0, 4 and 5 must
        // keep theirs unchanged.
        if (x < 1 || x > 3) {
            EXPECT_EQ(grid.graph.Connections(i), std::get<2>(before[i])) << "node " << i;
        }
    }
    EXPECT_EQ(grid.graph.AreaCount(), 2);
    EXPECT_NE(grid.graph.Area(grid.graph.IndexOf(0, 0)), grid.graph.Area(grid.graph.IndexOf(5, 0)));
    // Area 0 is for unwalkable nodes and is not included in the count of 2 above.
    EXPECT_EQ(grid.graph.Area(grid.graph.IndexOf(2, 0)), 0u);

    // The box runs from 0 to 1 both ways and holds the centre of node 0 alone; the next centres
    // are at 1.5.
    const GraphUpdateRequest tag =
        GraphUpdateRequest::Tagging(engine::Bounds({0.5f, 0.5f, 0}, {1, 1, 0}), 31);
    grid.graph.UpdateArea(tag);
    for (int i = 0; i < grid.graph.CountNodes(); ++i)
        EXPECT_EQ(grid.graph.Tag(i), i == 0 ? 31u : 0u) << "faces of the box count as inside";
    EXPECT_TRUE(grid.graph.Walkable(0)) << "a retag leaves walkability alone";
}

} // namespace
