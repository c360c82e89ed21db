// The guards' path mover on a small grid level: walking, facing, arrival, tagged nodes, stops,
// re-planning and the unstick routine.
#include "tests/game/gameplay/motion/MoverWorld.h"

#include "game/core/GameEvents.h"
#include "game/gameplay/motion/GameEntity.h"

#include <cmath>

using namespace engine;
using gloamwick::GameEvents;
using gloamwick::GridPathMover;
using gloamwick::testing::MoverWorld;

namespace {

// Places a guard on the grid, asks it to move and steps the physics until the path has come back
// and been walked. Requests are asynchronous, so a test waits for the path before it expects
// movement, or steps on purpose while one is in flight. Some tests skip the search and hand the
// mover a path of their own. The delivered paths are kept, so that their claim counts can be
// checked after the mover has let them go, and comparing the seeker's current path before and
// after shows whether a new request was made.
class Mover : public MoverWorld {};

// A path made by hand over grid row 0, with its point-to-node map.
pathfinding::PathPtr HandPath(const pathfinding::GridGraph& graph, std::vector<int> xs,
                              std::vector<Vector3> points, std::vector<int> pointNodes) {
    auto p = pathfinding::ABPath::Construct({}, {});
    for (int x : xs)
        p->path.push_back(graph.NodeAt(x, 0));
    // The points and the nodes are separate lists that may differ in length. The third list gives,
    // for each point, the index of its node.
    p->vectorPath = std::move(points);
    p->vectorPathNodes = std::move(pointNodes);
    return p;
}

TEST_F(Mover, WalksAtItsSpeedInPhysicsStepsAndArrivesOnce) {
    Guard({0.5f, 0.5f});
    FixedStep(); // Start
    mover->MoveTo(6.5f, 0.5f, 0);
    EXPECT_FALSE(mover->IsReadyForPath()) << "the request is in flight";
    ASSERT_TRUE(WaitForPath());
    EXPECT_TRUE(mover->IsReadyForPath());
    const float x0 = BodyAt().x;
    FixedStep(10);
    // Ten steps of 0.02 s at speed 3 make 0.6 units.
    EXPECT_NEAR(BodyAt().x - x0, 10 * 3.0f * 0.02f, 0.02f);
    EXPECT_NEAR(BodyAt().y, 0.5f, 1e-3f);
    EXPECT_EQ(mover->Facing, Vector2(1, 0));
    EXPECT_NEAR(facing->eulerAngles().z, 90.0f, 1e-3f) << "(0, -1) turned onto right";
    EXPECT_TRUE(animator->IsMoving());
    // The whole way is 6 units at 0.06 a step, about 100 steps, so the 110 taken in all are enough
    // to arrive.
    FixedStep(100);
    EXPECT_TRUE(mover->HasArrived());
    EXPECT_NEAR(BodyAt().x, 6.5f, 0.07f);
    const Vector2 stand = BodyAt();
    FixedStep(5);
    EXPECT_EQ(BodyAt(), stand) << "an arrived guard stands still";
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(Mover, FacesTheNearestOfEightDirectionsWithHalvesToEven) {
    Guard({0.5f, 0.5f});
    struct Case {
        Vector2 in, out;
    };
    const float c60 = std::cos(60.0f * Mathf::Deg2Rad), s60 = std::sin(60.0f * Mathf::Deg2Rad);
    // The results agree with rounding each component of the unit vector: (2, 1) is about (0.89,
    // 0.45) and gives (1, 0). At 60 degrees x is about 0.5, which goes to the even 0, so the
    // answer is straight up. The zero vector comes last because it keeps the facing of the case
    // before it, (-1, 1).
    const Case cases[] = {{{2, 1}, {1, 0}},     {{1, 1}, {1, 1}},      {{1, 2}, {0, 1}}, {{-1, -3}, {0, -1}},
                          {{c60, s60}, {0, 1}}, {{-1, 0.9f}, {-1, 1}}, {{0, 0}, {-1, 1}}};
    for (const Case& c : cases) {
        mover->Face(c.in.x, c.in.y);
        EXPECT_EQ(mover->Facing, c.out) << c.in.ToString();
        EXPECT_EQ(animator->Direction, c.out);
    }
    mover->FacingLocked = true;
    mover->Face(1, 0);
    EXPECT_EQ(mover->Facing, Vector2(-1, 1)) << "locked facing does not turn";
}

TEST_F(Mover, StopsAtATaggedNodeAheadAlthoughThePathGoesOn) {
    Retag(4, 0, 4, 9, 31); // a closed gate across the level; every tag allowed
    Guard({0.5f, 0.5f});
    FixedStep();
    mover->MoveTo(8.5f, 0.5f, 0);
    ASSERT_TRUE(WaitForPath());
    bool sawTagged = false;
    // The flag is overwritten on each step and the loop ends on arrival, so what remains is its
    // value on the very step that ended the walk.
    for (int i = 0; i < 150 && !mover->HasArrived(); ++i)
        FixedStep(), sawTagged = mover->IsOnTaggedNode();
    EXPECT_TRUE(mover->HasArrived());
    EXPECT_TRUE(sawTagged) << "the arrival came from the tagged node";
    // Nodes are one unit wide, so column 4 begins at x = 4.
    EXPECT_LT(BodyAt().x, 4.0f) << "the guard stopped before the closed node";
    EXPECT_GT(BodyAt().x, 2.4f);
}

TEST_F(Mover, TestsTheNodeOfThePointItHeadsForNotTheSameIndexInTheNodeList) {
    Guard({0.5f, 0.5f});
    FixedStep();
    Retag(1, 0, 1, 0, 31);
    // An extra point on the way to node 0 shifts the points against the nodes by one.
    auto p = HandPath(Graph(), {0, 1, 2},
                      {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {1.5f, 0.5f, 0}, {2.5f, 0.5f, 0}}, {0, 0, 1, 2});
    mover->MoveTo(2.5f, 0.5f, 0);
    mover->OnPathReady(p);
    // Used directly as a node index, 1 would mean the tagged node 1. The map gives {0, 0, 1, 2},
    // so point 1 leads to node 0 and point 2 to node 1.
    mover->WaypointIndex = 1;
    mover->SegmentProgress = 0;
    EXPECT_FALSE(mover->TaggedNodeAhead()) << "point 1 belongs to node 0, which is open";
    mover->WaypointIndex = 2;
    EXPECT_TRUE(mover->TaggedNodeAhead()) << "point 2 belongs to the tagged node 1";
    mover->Stop(false);
}

TEST_F(Mover, OnlyTwoPointPathsAreFollowed) {
    struct OtherPath : pathfinding::Path {};
    Guard({0.5f, 0.5f});
    FixedStep();
    // A path that is not an ABPath is refused with an exception, and the mover must not be left
    // believing it has one.
    EXPECT_THROW(mover->OnPathReady(std::make_shared<OtherPath>()), std::logic_error);
    EXPECT_FALSE(mover->HasPath());
}

TEST_F(Mover, OvershootEndsOnTheRightSegmentAndTheEndHoldsOnTheLastOne) {
    Guard({0.5f, 0.5f});
    FixedStep();
    mover->MoveTo(3.5f, 0.5f, 0);
    // Three segments of 0.01 and then a long one of 2.97, so that a single step has to cross
    // several points.
    auto p =
        HandPath(Graph(), {0, 0, 0, 3},
                 {{0.5f, 0.5f, 0}, {0.51f, 0.5f, 0}, {0.52f, 0.5f, 0}, {0.53f, 0.5f, 0}, {3.5f, 0.5f, 0}},
                 {0, 1, 2, 3, 3});
    p->path.push_back(Graph().NodeAt(3, 0));
    mover->OnPathReady(p);
    mover->Speed = 3.0f;
    // The step is 3 * 0.02 = 0.06. The short segments use up 0.03 and the other 0.03 carries over
    // onto the segment that ends at point 4.
    FixedStep(); // 0.06 along: past three short segments, onto the long one
    EXPECT_EQ(mover->WaypointIndex, 4);
    EXPECT_NEAR(mover->SegmentProgress, 0.06f - 0.03f, 1e-4f);
    FixedStep(200);
    EXPECT_TRUE(mover->HasArrived());
    // Advancing once more after the arrival must stay on the last point and not run past the end
    // of the list.
    const auto [point, direction] = mover->AdvanceAlongPath();
    EXPECT_NEAR((point - Vector3(3.5f, 0.5f, 0)).magnitude(), 0.0f, 1e-4f);
}

TEST_F(Mover, TheSameMoveIsNotRequestedTwiceButAMoveToTheOriginIs) {
    Guard({2.5f, 2.5f});
    FixedStep();
    mover->MoveTo(0.5f, 0.5f, 0);
    ASSERT_TRUE(WaitForPath());
    const auto first = seeker->GetCurrentPath();
    mover->MoveTo(0.5f, 0.5f, 0);
    // The same path object means that no second request was made.
    EXPECT_EQ(seeker->GetCurrentPath(), first) << "the same move is already under way";

    mover->Stop(false);
    mover->MoveTo(0.5f, 0.5f, 0);
    EXPECT_NE(seeker->GetCurrentPath(), first) << "after a stop the same destination is asked again";
    ASSERT_TRUE(WaitForPath());

    mover->Stop(false);
    mover->MoveTo(0, 0, 0);
    // A destination is marked by its own flag. The zero vector could not stand for "none", since
    // it is a valid place to go.
    EXPECT_TRUE(mover->HasDestination);
    ASSERT_TRUE(WaitForPath()) << "the world origin is a destination like any other";
    FixedStep(150);
    EXPECT_TRUE(mover->HasArrived());
    // The centre of node (0, 0) is about 0.71 from the origin, so the guard has to go closer than
    // that centre.
    EXPECT_LT(BodyAt().magnitude(), 0.6f);
}

TEST_F(Mover, TheThreeStopsAndALatePath) {
    Guard({0.5f, 0.5f});
    FixedStep();
    mover->MoveTo(5.5f, 5.5f, 0);
    ASSERT_TRUE(WaitForPath());
    FixedStep(3);
    // Holding the path here keeps it alive after the mover drops it, so its claim count can still
    // be read.
    const auto held = mover->CurrentPath();

    mover->Halt();
    EXPECT_FALSE(mover->IsEnabled());
    EXPECT_FALSE(animator->IsMoving());
    EXPECT_EQ(mover->CurrentPath(), nullptr);
    EXPECT_TRUE(mover->HasPath()) << "a halt keeps the destination and the path flag";
    EXPECT_EQ(mover->GetDestination(), Vector3(5.5f, 5.5f, 0));
    EXPECT_EQ(held->ClaimCount(), 0);

    // A new request and a stop straight after it, before any step, so the path is still being
    // searched when the destination is cleared.
    mover->MoveTo(0.5f, 5.5f, 0);
    mover->Stop(true);
    EXPECT_FALSE(mover->HasPath());
    // After three steps the guard is still close to x = 0.5, so (0.5, 5.5) lies almost straight
    // above it.
    EXPECT_EQ(mover->Facing, Vector2(0, 1)) << "faces the old destination";
    EXPECT_FALSE(mover->HasDestination);
    FixedStep(3); // the path asked for before the stop comes back: released, not followed
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered.back()->ClaimCount(), 0);
    EXPECT_EQ(mover->CurrentPath(), nullptr);
    EXPECT_FALSE(mover->HasPath());

    mover->StopAndFace(-1, 0);
    EXPECT_EQ(mover->Facing, Vector2(-1, 0));
    mover->StopAndFace(0, 0);
    EXPECT_EQ(mover->Facing, Vector2(-1, 0)) << "a zero direction keeps the facing";
}

TEST_F(Mover, EveryClaimIsReleasedOnceAcrossReplacementsAndDisable) {
    Guard({0.5f, 0.5f});
    FixedStep();
    // Each new path replaces one that is still being walked, and the mover has to release the old
    // claim when it takes the new one.
    for (float y : {3.5f, 6.5f, 8.5f}) {
        mover->MoveTo(8.5f, y, 0);
        ASSERT_TRUE(WaitForPath());
        FixedStep(2);
    }
    // Switching off while a path is held must release it too, and the mover must take orders again
    // once it is back on.
    mover->SetEnabled(false);
    mover->SetEnabled(true);
    mover->MoveTo(1.5f, 1.5f, 0);
    mover->SetEnabled(false); // in flight: the request is canceled and never comes back
    FixedStep(3);
    // Three from the loop. The fourth request was canceled, so it was never delivered.
    ASSERT_EQ(delivered.size(), 3u);
    for (const auto& p : delivered)
        EXPECT_EQ(p->ClaimCount(), 0);
}

TEST_F(Mover, ReplansOnObstaclesChangedOnlyWhileWalking) {
    Guard({0.5f, 0.5f});
    FixedStep();
    mover->MoveTo(8.5f, 0.5f, 0);
    ASSERT_TRUE(WaitForPath());
    FixedStep(2);
    const auto before = seeker->GetCurrentPath();

    // The event alone is no reason to search again: the mover first tests whether its present path
    // can still be walked.
    GameEvents::RaiseObstaclesChanged();
    EXPECT_EQ(seeker->GetCurrentPath(), before) << "the path is still possible";

    // A crate lands on the path; the update is posted and the event raised at once, as the
    // obstacles do: the mover tests the path once the kit has applied the update.
    Box("Crate", {5.5f, 0.5f}, {0.8f, 0.8f}, kObstacleLayer);
    astar->UpdateGraphs(
        pathfinding::GraphUpdateRequest(Bounds(Vector3(5.5f, 0.5f, 0), Vector3(0.8f, 0.8f, 0))));
    GameEvents::RaiseObstaclesChanged();
    // Still the old path right after the event. The graph does not have the crate yet, so a test
    // made at this moment would find the way open.
    EXPECT_EQ(seeker->GetCurrentPath(), before);
    FixedStep(2);
    EXPECT_NE(seeker->GetCurrentPath(), before) << "the walking guard asked for a new path";
    ASSERT_TRUE(WaitForPath());
    FixedStep(200);
    EXPECT_TRUE(mover->HasArrived());
    EXPECT_NEAR(BodyAt().x, 8.5f, 0.3f) << "around the crate";

    // A guard that stands (here halted: not walking, its path dropped) asks for nothing.
    mover->Halt();
    // The seeker's last path after the halt. It must be the same object after the second crate,
    // although that one also lands on the old route.
    const auto standing = seeker->GetCurrentPath();
    Box("Crate2", {7.5f, 0.5f}, {0.8f, 0.8f}, kObstacleLayer);
    astar->UpdateGraphs(
        pathfinding::GraphUpdateRequest(Bounds(Vector3(7.5f, 0.5f, 0), Vector3(0.8f, 0.8f, 0))));
    GameEvents::RaiseObstaclesChanged();
    FixedStep(3);
    EXPECT_EQ(seeker->GetCurrentPath(), standing);
}

TEST_F(Mover, UnstickAsksForPathsOneAtATimeUpToItsLimitThenPushesOut) {
    // The shelf below reaches from y = 1.9 to 3.1, so the guard's centre starts 0.1 under its top
    // edge.
    Guard({3.0f, 3.0f});
    FixedStep();
    mover->ObstacleMask = 1 << kObstacleLayer;
    Box("Shelf", {3.0f, 2.5f}, {2.0f, 1.2f}, kObstacleLayer); // the guard's centre is inside its top part
    // Without a destination the requests do nothing; with one that a halt keeps from being walked,
    // every path comes back and none frees the guard.
    for (const bool withDestination : {false, true}) {
        // The first pass pushed the guard out, so it is put back inside the shelf for the second.
        mover->Body->SetPosition({3.0f, 3.0f});
        if (withDestination) {
            mover->MoveTo(8.5f, 8.5f, 0);
            // The halt keeps the destination but stops the walking, so the routine has somewhere
            // to ask a path to while the guard stays stuck. The steps after it let this first
            // request come back before the counting starts.
            mover->Halt();
            FixedStep(3);
        }
        int requests = 0;
        auto lastPath = seeker->GetCurrentPath();
        mover->StartCoroutine(mover->UnstickRoutine());
        // The lock is on as soon as the coroutine has started, before any step, and it goes off
        // when the routine ends. The loop below uses it to tell whether the routine is still
        // running.
        EXPECT_TRUE(mover->FacingLocked);
        for (int i = 0; i < 200 && mover->FacingLocked; ++i) {
            EXPECT_FALSE(seeker->GetCurrentPath() != lastPath && !lastPath->IsDone())
                << "never a request over one in flight";
            // A changed path object counts as one request. Looking once before every step keeps
            // the count right as long as no more than one is made per step.
            if (seeker->GetCurrentPath() != lastPath) ++requests, lastPath = seeker->GetCurrentPath();
            FixedStep();
        }
        EXPECT_FALSE(mover->FacingLocked) << "the routine ended";
        // With a destination the routine gives up asking at its limit. Without one no request goes
        // out at all, yet the guard is pushed free in both cases.
        EXPECT_EQ(requests, withDestination ? GridPathMover::UnstickRetryLimit : 0);
        EXPECT_GT(BodyAt().y, 3.1f + 0.29f) << "pushed out along the normal, above the shelf";
    }
}

TEST_F(Mover, AGuardSnapsItsEntityOntoTheNearestNode) {
    GameObject* post = At("Post", {3.2f, 4.9f});
    auto* entity = post->AddComponent<gloamwick::GameEntity>();
    entity->SnapToGraph = true;
    Step();
    // (3.2, 4.9) lies in cell (3, 4), whose centre is (3.5, 4.5).
    EXPECT_EQ(post->transform()->position(), Vector3(3.5f, 4.5f, 0));
}

} // namespace
