// The level's delayed rescan of the pathfinding graphs.
#include "tests/game/gameplay/motion/MoverWorld.h"

#include "game/gameplay/level/DelayedGraphScan.h"

using namespace engine;

namespace {

using DelayedScan = gloamwick::testing::MoverWorld;

// Adds a delayed scan beside the pathfinder and reads single grid cells to tell when it ran: a
// crate put down later leaves its cell walkable until the next scan.
TEST_F(DelayedScan, ScansOnceAtTheFirstSchedulerPassAfterTheDelay) {
    auto* scan = astar->gameObject()->AddComponent<gloamwick::DelayedGraphScan>();
    scan->Delay = 0.5f;
    Step();                                                        // Start
    Box("Late crate", {2.5f, 2.5f}, {0.8f, 0.8f}, kObstacleLayer); // placed after the first scan
    const auto walkable = [&] { return Graph().Walkable(Graph().IndexOf(2, 2)); };
    // Twenty-five steps are about 0.42 s, short of the 0.5 s delay; ten more bring it to about
    // 0.58 s.
    Step(25);
    EXPECT_TRUE(walkable()) << "not yet";
    Step(10);
    EXPECT_FALSE(walkable()) << "rescanned";
    Box("Later crate", {6.5f, 6.5f}, {0.8f, 0.8f}, kObstacleLayer);
    Step(60);
    EXPECT_TRUE(Graph().Walkable(Graph().IndexOf(6, 6))) << "once only";
}

TEST_F(DelayedScan, WithoutAPathfindingObjectTheScanFailsAndIsDropped) {
    auto* scan = Make("Stray")->AddComponent<gloamwick::DelayedGraphScan>();
    scan->Delay = 0.1f;
    Step(20);
    EXPECT_TRUE(log.Contains("Scheduled routine failed"));
    // Another twenty steps, over three times the delay, would show a second failure if the routine
    // were tried again.
    Step(20);
    EXPECT_EQ(log.Count("Scheduled routine failed"), 1);
}

} // namespace
