// A* on drawn grids: path costs and node sequences, tag masks, corner cutting and partial paths.
#include "tests/kits/pathfinding/GridMaps.h"

#include "kits/pathfinding/PathSearch.h"

#include <gtest/gtest.h>

using namespace pathfinding;
using pathfinding::testing::GridMap;

namespace {

// One drawn map with the search settings and the expected outcome. A straight step costs 1000 and
// a diagonal one 1414. In the mask each bit admits one tag, so -1 admits them all and 1 only tag
// 0. Cost and cells are read for found paths only, so failing cases leave them at 0 and nullptr.
struct SearchCase {
    const char* name;
    std::vector<std::string> map;
    NumNeighbours neighbours;
    bool cutCorners;
    int tagMask;
    PathSearch::Status status;
    std::uint32_t cost;
    const char* cells; // nullptr where several shortest paths tie
};

// Holds no state: each case builds its own grid and search.
class GridSearch : public ::testing::TestWithParam<SearchCase> {};

// The status is asserted first, since cost and nodes mean something only for a found path. A
// failed search must leave the node list empty, and front and back are not touched then. The cost
// is compared even where several paths tie, because every shortest path has the same one.
TEST_P(GridSearch, FindsTheShortestAllowedPath) {
    const SearchCase& c = GetParam();
    GridMap grid(c.map, c.neighbours, c.cutCorners);
    PathSearch search;
    std::vector<int> nodes;
    const PathSearch::Status status =
        search.Run(grid.graph, grid.Find('S'), grid.Find('E'), c.tagMask, false, nodes);
    ASSERT_EQ(status, c.status);
    if (status != PathSearch::Status::Found) {
        EXPECT_TRUE(nodes.empty());
        return;
    }
    EXPECT_EQ(search.Cost(), c.cost);
    EXPECT_EQ(nodes.front(), grid.Find('S'));
    EXPECT_EQ(nodes.back(), grid.Find('E'));
    // With ties the sequence depends on the order in which nodes are expanded, so such a case pins
    // down only the cost and the two ends.
    if (c.cells != nullptr) {
        EXPECT_EQ(grid.Cells(nodes), c.cells);
    }
}

// The cases come in pairs that change one setting. Round the wall, six straight steps cost 6000;
// with corner cutting, two diagonals replace four of them and the cost is 2000 + 2828 = 4828.
// Through the tagged node the corridor costs 4000; with mask 1 the way round is 2 + 4 + 2 steps,
// 8000. WalledOff allows corner cutting to show that it opens no full wall. The case names become
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Grids, GridSearch,
                         ::testing::Values(SearchCase{"OpenDiagonal",
                                                      {"...E", "....", "....", "S..."},
                                                      NumNeighbours::Eight,
                                                      false,
                                                      -1,
                                                      PathSearch::Status::Found,
                                                      3 * 1414,
                                                      "0,0 1,1 2,2 3,3"},
                                           SearchCase{"OpenFourWay",
                                                      {"..E", "...", "S.."},
                                                      NumNeighbours::Four,
                                                      false,
                                                      -1,
                                                      PathSearch::Status::Found,
                                                      4000,
                                                      nullptr},
                                           SearchCase{"WallWithoutCornerCutting",
                                                      {"S#E", ".#.", "..."},
                                                      NumNeighbours::Eight,
                                                      false,
                                                      -1,
                                                      PathSearch::Status::Found,
                                                      6000,
                                                      "0,2 0,1 0,0 1,0 2,0 2,1 2,2"},
                                           SearchCase{"WallWithCornerCutting",
                                                      {"S#E", ".#.", "..."},
                                                      NumNeighbours::Eight,
                                                      true,
                                                      -1,
                                                      PathSearch::Status::Found,
                                                      2000 + 2 * 1414,
                                                      "0,2 0,1 1,0 2,1 2,2"},
                                           SearchCase{"ClosedCorridorAllTags",
                                                      {"S.T.E", ".###.", "....."},
                                                      NumNeighbours::Eight,
                                                      false,
                                                      -1,
                                                      PathSearch::Status::Found,
                                                      4000,
                                                      "0,2 1,2 2,2 3,2 4,2"},
                                           SearchCase{"ClosedCorridorOpenTagOnly",
                                                      {"S.T.E", ".###.", "....."},
                                                      NumNeighbours::Eight,
                                                      false,
                                                      1,
                                                      PathSearch::Status::Found,
                                                      8000,
                                                      "0,2 0,1 0,0 1,0 2,0 3,0 4,0 4,1 4,2"},
                                           SearchCase{"WalledOff",
                                                      {"S.#.E", "..#..", "..#.."},
                                                      NumNeighbours::Eight,
                                                      true,
                                                      -1,
                                                      PathSearch::Status::Failed,
                                                      0,
                                                      nullptr},
                                           SearchCase{"ClosedGateOnlyWay",
                                                      {"S.T.E", "##.##", "....."},
                                                      NumNeighbours::Eight,
                                                      false,
                                                      1,
                                                      PathSearch::Status::Failed,
                                                      0,
                                                      nullptr}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// In both maps the target itself is open, but the ring around it is not, so the search runs out of
// nodes. Whether that means failure or a path to the closest node depends only on the flag before
// the node list.
TEST(GridSearchPartial, EndsAtTheReachableNodeClosestToTheTarget) {
    struct Case {
        std::vector<std::string> map;
        int tagMask;
    };
    // A target shut in by closed tags (mask 1) and one shut in by walls (every tag).
    const Case cases[] = {{{"S..TTT", "...TET", "...TTT"}, 1}, {{"S..###", "...#E#", "...###"}, -1}};
    // The same search object and node list serve both runs, so the second also shows that a failed
    // run leaves nothing behind that spoils the next.
    for (const Case& c : cases) {
        GridMap grid(c.map);
        PathSearch search;
        std::vector<int> nodes;
        EXPECT_EQ(search.Run(grid.graph, grid.Find('S'), grid.Find('E'), c.tagMask, false, nodes),
                  PathSearch::Status::Failed);
        EXPECT_EQ(search.Run(grid.graph, grid.Find('S'), grid.Find('E'), c.tagMask, true, nodes),
                  PathSearch::Status::Partial);
        ASSERT_FALSE(nodes.empty());
        // Column 2 is the last one reachable. From (2, 1) the target at (4, 1) is 2 units away;
        // from the cells above and below it is about 2.24.
        EXPECT_EQ(grid.Cells({nodes.back()}), "2,1") << "the node nearest the target by the heuristic";
        // The cost is that of the path really walked, from (0, 2) to (2, 1): one straight step and
        // one diagonal. The rest of the way to the target is not counted.
        EXPECT_EQ(search.Cost(), 1000u + 1414u);
    }
}

// The costly node stays walkable, so avoiding it is a matter of price. Straight through takes two
// steps, 2000, plus the penalty of 5000; the detour through the row below takes four steps, 4000.
// Four neighbours rule out diagonals, which would shorten the detour.
TEST(GridSearchPartial, PenaltiesSteerAroundCostlyNodes) {
    GridMap grid({"S.E", "...", "..."}, NumNeighbours::Four);
    grid.graph.SetPenalty(grid.graph.IndexOf(1, 2), 5000);
    PathSearch search;
    std::vector<int> nodes;
    ASSERT_EQ(search.Run(grid.graph, grid.Find('S'), grid.Find('E'), -1, false, nodes),
              PathSearch::Status::Found);
    EXPECT_EQ(grid.Cells(nodes), "0,2 0,1 1,1 2,1 2,2");
    // None of the penalty appears in the cost, as the path never enters that node.
    EXPECT_EQ(search.Cost(), 4000u);
}

// Run does in one call what Begin, repeated Step calls and a final Trace do in pieces. The target
// sits in a chamber that opens only at the bottom, so the search has to go far round: five steps
// down, three right, two up and one left.
TEST(GridSearchPartial, ASlicedSearchGivesTheSameResultAsOneRun) {
    GridMap grid({"S.....", ".####.", ".#..#.", ".#E.#.", ".##.#.", "......"});
    // Two separate searches, so that the sliced one cannot draw on anything the whole one worked
    // out.
    PathSearch whole, sliced;
    std::vector<int> a, b;
    ASSERT_EQ(whole.Run(grid.graph, grid.Find('S'), grid.Find('E'), -1, false, a), PathSearch::Status::Found);
    sliced.Begin(grid.graph, grid.Find('S'), grid.Find('E'), -1, false);
    int slices = 0;
    for (;;) {
        // Set anew for each slice, so every call starts with the same small allowance.
        int budget = 2;
        // Any status but Running ends the loop, so a failed search cannot hang the test; it would
        // show in the comparison of the paths instead.
        if (sliced.Step(budget) != PathSearch::Status::Running) break;
        ++slices;
    }
    // Only after the loop, when the search is no longer running, is there a finished path to read
    // out.
    sliced.Trace(b);
    // Makes sure the search really was interrupted several times; had it ended in the first slice,
    // the equal results would prove nothing about slicing.
    EXPECT_GT(slices, 3);
    EXPECT_EQ(a, b);
    EXPECT_EQ(whole.Cost(), sliced.Cost());
}

} // namespace
