// The pathfinding object and the seeker in a running world: scans from physics, graph updates,
// path callbacks on the main thread a frame or more after the request, cancels and claims.
#include "tests/engine/physics2d/PhysicsFixture.h"

#include "kits/pathfinding/AstarPath.h"
#include "kits/pathfinding/Seeker.h"

#include <thread>

using namespace pathfinding;
using engine::Bounds;
using engine::Vector3;

namespace {

constexpr int kWallLayer = 8;

class SeekerWorld : public gloamwick::testing::PhysicsTest {
  protected:
    SeekerWorld() {
        GridGraph graph;
        graph.width = 8;
        graph.depth = 8;
        graph.center = Vector3(4, 4, 0);
        graph.collision.diameter = 0.5f;
        graph.collision.mask = 1 << kWallLayer;
        astar = Make("Pathfinding")->AddComponent<AstarPath>();
        astar->graphs.push_back(graph);
        astar->Scan();
        seeker = Make("Guard")->AddComponent<Seeker>();
        seeker->pathCallback.Add([this](const PathPtr& p) {
            returned.push_back(p);
            threads.push_back(std::this_thread::get_id());
        });
    }
    const GridGraph& Graph() const { return astar->graphs.front(); }
    bool WalkableAt(int x, int y) const { return Graph().Walkable(Graph().IndexOf(x, y)); }

    AstarPath* astar = nullptr;
    Seeker* seeker = nullptr;
    std::vector<PathPtr> returned;
    std::vector<std::thread::id> threads;
};

TEST_F(SeekerWorld, ScanAndUpdatesFollowThePhysicsOnlyUnderTheBounds) {
    auto* wall = Box("Crate", {4, 4}, {1.8f, 1.8f}, kWallLayer);
    Box("Rug", {1, 6}, {1.8f, 1.8f}, 0); // another layer: no obstacle
    astar->Scan();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(WalkableAt(x, y), !((x == 3 || x == 4) && (y == 3 || y == 4))) << x << "," << y;

    // The crate moves; an update over its old box frees its old nodes, one over the new box blocks
    // the new ones. Nodes under neither box are left as they were, even where the physics changed.
    const Bounds old = wall->bounds();
    wall->transform()->SetPosition(Vector3(2, 4, 0));
    Box("Far", {7, 0.5f}, {0.8f, 0.8f}, kWallLayer);
    astar->UpdateGraphs(GraphUpdateRequest(old));
    astar->UpdateGraphs(GraphUpdateRequest(wall->bounds()));
    EXPECT_EQ(astar->PendingGraphUpdates(), 2);
    EXPECT_TRUE(WalkableAt(1, 3)) << "queued updates wait for the frame";
    Step();
    EXPECT_EQ(astar->PendingGraphUpdates(), 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(WalkableAt(x, y), !((x == 1 || x == 2) && (y == 3 || y == 4))) << x << "," << y;

    // A wall across the grid splits it into two areas once the update is applied.
    Box("Wall", {5, 4}, {0.8f, 8}, kWallLayer);
    const Bounds strip(Vector3(5, 4, 0), Vector3(0.8f, 8, 0));
    astar->UpdateGraphs(GraphUpdateRequest(strip), 1.0f);
    Step();
    EXPECT_TRUE(WalkableAt(5, 0)) << "a delayed update waits its time";
    astar->FlushGraphUpdates();
    EXPECT_FALSE(WalkableAt(5, 0));
    EXPECT_FALSE(WalkableAt(4, 0)) << "nodes whose check circle reaches into the box are rechecked too";
    EXPECT_TRUE(WalkableAt(7, 0)) << "the far crate lies under no update: its nodes are not rechecked";
    EXPECT_NE(Graph().Area(Graph().IndexOf(0, 0)), Graph().Area(Graph().IndexOf(7, 7)));
}

TEST_F(SeekerWorld, TheFirstScanOfALoadingLevelSeesTheLevelsColliders) {
    pathfinding::AstarPath* level = nullptr;
    {
        engine::Engine::ActivationBatch loading; // as a scene load wakes its objects
        level = Make("Level pathfinding")->AddComponent<AstarPath>();
        level->graphs.push_back(Graph());
        Box("Pillar", {1.5f, 1.5f}, {0.8f, 0.8f}, kWallLayer);
    }
    EXPECT_EQ(AstarPath::active(), level);
    EXPECT_FALSE(level->graphs.front().Walkable(level->graphs.front().IndexOf(1, 1)));
}

TEST_F(SeekerWorld, CallbacksComeOnTheMainThreadAFrameOrMoreAfterTheRequest) {
    const PathPtr p = seeker->StartPath(Vector3(0.5f, 0.5f, 0), Vector3(7.5f, 0.5f, 0));
    EXPECT_FALSE(seeker->IsDone());
    Step();
    EXPECT_TRUE(returned.empty()) << "computed in this frame, delivered in the next";
    EXPECT_FALSE(seeker->IsDone());
    Step();
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0], p);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_TRUE(seeker->IsDone());
    EXPECT_FALSE(p->error());
    EXPECT_EQ(p->path.size(), 8u);
    EXPECT_EQ(p->vectorPath.size(), p->path.size());
    Step(3);
    EXPECT_EQ(returned.size(), 1u) << "once";
}

TEST_F(SeekerWorld, ALongSearchSpansFramesAndAnUpdateMeanwhileIsHonoured) {
    astar->maxNodesPerFrame = 3;
    const PathPtr p = seeker->StartPath(Vector3(0.5f, 4.5f, 0), Vector3(7.5f, 4.5f, 0));
    Step(2);
    EXPECT_FALSE(seeker->IsDone()) << "still computing";
    EXPECT_TRUE(returned.empty());
    astar->UpdateGraphs(GraphUpdateRequest::Tagging(Bounds(Vector3(4, 4.5f, 0), Vector3(0.5f, 0.5f, 0)), 31));
    astar->maxNodesPerFrame = 1000;
    seeker->traversableTags = 1; // applies to the next request only
    Step(2);
    ASSERT_EQ(returned.size(), 1u);
    // The request was made with every tag allowed, so the retag does not turn it away, but the
    // search ran again on the updated graph.
    EXPECT_FALSE(p->error());
    EXPECT_EQ(p->path.back().index, Graph().IndexOf(7, 4));
}

TEST_F(SeekerWorld, DisabledOrReplacedRequestsNeverCallBack) {
    const PathPtr first = seeker->StartPath(Vector3(0.5f, 0.5f, 0), Vector3(7.5f, 7.5f, 0));
    const PathPtr second = seeker->StartPath(Vector3(0.5f, 0.5f, 0), Vector3(6.5f, 7.5f, 0));
    EXPECT_TRUE(first->error()) << "the replaced request is marked failed";
    Step(2);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0], second);

    // Disabled after the search, before delivery; and disabled before the search.
    for (int computedFrames : {1, 0}) {
        returned.clear();
        const PathPtr p = seeker->StartPath(Vector3(0.5f, 0.5f, 0), Vector3(7.5f, 0.5f, 0));
        Step(computedFrames);
        seeker->SetEnabled(false);
        EXPECT_TRUE(p->error());
        Step(3);
        EXPECT_TRUE(returned.empty()) << computedFrames;
        seeker->SetEnabled(true);
    }
}

TEST_F(SeekerWorld, WithoutAPathfindingObjectARequestFailsOnTheNextFrame) {
    engine::Object::DestroyImmediate(astar->gameObject());
    const PathPtr p = seeker->StartPath(Vector3(0.5f, 0.5f, 0), Vector3(7.5f, 0.5f, 0));
    EXPECT_TRUE(returned.empty());
    Step();
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_TRUE(p->error());
}

TEST_F(SeekerWorld, StartAndEndPointsFollowTheExactnessModes) {
    // From inside node (0, 0) towards node (3, 0): the nodes are (0.5, 0.5) .. (3.5, 0.5).
    const Vector3 from(0.8f, 0.3f, 0), to(3.6f, 0.9f, 0);
    struct Case {
        Exactness mode;
        Vector3 start;
    };
    const Case cases[] = {{Exactness::SnapToNode, {0.5f, 0.5f, 0}},
                          {Exactness::Original, from},
                          {Exactness::Interpolate, {0.8f, 0.5f, 0}},
                          {Exactness::ClosestOnNode, from},
                          {Exactness::NodeConnection, {0.8f, 0.5f, 0}}};
    for (const Case& c : cases) {
        returned.clear();
        seeker->startEndModifier.exactStartPoint = c.mode;
        seeker->startEndModifier.exactEndPoint = Exactness::SnapToNode;
        seeker->StartPath(from, to);
        Step(2);
        ASSERT_EQ(returned.size(), 1u);
        const auto& points = returned[0]->vectorPath;
        ASSERT_EQ(points.size(), 4u);
        EXPECT_NEAR((points.front() - c.start).magnitude(), 0.0f, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR((points.back() - Vector3(3.5f, 0.5f, 0)).magnitude(), 0.0f, 1e-4f);
    }
    // The start-point callback is read when the path comes back, not when it was asked for.
    returned.clear();
    Vector3 agent(1.2f, 0.2f, 0);
    seeker->startEndModifier.exactStartPoint = Exactness::Original;
    seeker->startEndModifier.adjustStartPoint = [&agent] { return agent; };
    seeker->StartPath(from, to);
    Step();
    agent = Vector3(1.4f, 0.6f, 0);
    Step();
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_NEAR((returned[0]->vectorPath.front() - agent).magnitude(), 0.0f, 1e-5f);
}

TEST(PathClaims, EachClaimIsReleasedOnceAndASecondReleaseIsReported) {
    engine::LogCapture log;
    engine::Debug::SetConsoleLevel(engine::LogType::Exception);
    const auto p = ABPath::Construct({}, {});
    int a = 0, b = 0;
    p->Claim(&a);
    p->Claim(&b);
    EXPECT_EQ(p->ClaimCount(), 2);
    p->Release(&a);
    EXPECT_FALSE(p->IsClaimedBy(&a));
    EXPECT_TRUE(p->IsClaimedBy(&b));
    p->Release(&a);
    EXPECT_EQ(p->ClaimCount(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

} // namespace
