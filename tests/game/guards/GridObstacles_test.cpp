// Moving obstacles, tagging obstacles, gates and the toggles keep the guards' grid in step with the
// level.
#include "tests/game/gameplay/motion/MoverWorld.h"

#include "engine/Time.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/guards/DynamicGridObstacle.h"
#include "game/guards/GraphGate.h"
#include "kits/pathfinding/PathUtilities.h"

using namespace engine;
using namespace gloamwick;

namespace {

// Counts raises of the obstacle event. Like the gate list below it is global for the sake of the
// plain handler functions, and the fixture resets both.
int obstaclesChanged = 0;
std::vector<std::pair<Object*, bool>> gateChanges;
void CountObstacles() {
    ++obstaclesChanged;
}
void NoteGate(Object* gate, bool open) {
    gateChanges.emplace_back(gate, open);
}

// Listens to the obstacle and gate events and reads single grid nodes by their column and row.
// Moving something with its transform does not change the grid by itself, so tests wait for a
// check before they read it.
class Obstacles : public gloamwick::testing::MoverWorld {
  protected:
    Obstacles() {
        obstaclesChanged = 0;
        gateChanges.clear();
        GameEvents::add_ObstaclesChanged(&CountObstacles);
        GameEvents::add_GateStateChanged(&NoteGate);
    }
    ~Obstacles() override {
        GameEvents::remove_ObstaclesChanged(&CountObstacles);
        GameEvents::remove_GateStateChanged(&NoteGate);
    }
    bool Walkable(int x, int y) { return Graph().Walkable(Graph().IndexOf(x, y)); }
    unsigned Tag(int x, int y) { return Graph().Tag(Graph().IndexOf(x, y)); }
    // A quarter of a second of frames: at least one check of every obstacle.
    void Wait() { Step(15); }
};

// Follows one crate through a short move, a long one, switching off and on, and the loss of the
// pathfinding object, counting events so that each update shows up exactly once.
TEST_F(Obstacles, AMovingObstacleUpdatesItsOldAndNewAreaOnlyBeyondTheUpdateError) {
    auto* crate = Box("Crate", {2.5f, 2.5f}, {0.8f, 0.8f}, kObstacleLayer);
    auto* obstacle = crate->gameObject()->AddComponent<DynamicGridObstacle2D>();
    // The scan enters the crate into the grid at its first place, so the obstacle's first check
    // has nothing to report.
    astar->Scan();
    Wait();
    EXPECT_EQ(obstaclesChanged, 0) << "checked at once, but nothing changed since start";
    ASSERT_FALSE(Walkable(2, 2));

    crate->transform()->SetPosition(Vector3(3.4f, 2.5f, 0)); // 0.9: under the update error
    Wait();
    EXPECT_EQ(obstaclesChanged, 0);
    // The grid is deliberately left behind here: the crate has moved, but its old node stays
    // blocked until the distance is large enough.
    EXPECT_FALSE(Walkable(2, 2));

    // The distance counts from the last update at 2.5 and not from the previous position: 4.6 -
    // 2.5 = 2.1, although this move alone is only 1.2.
    crate->transform()->SetPosition(Vector3(4.6f, 2.5f, 0)); // 2.1 from where it was last updated
    Wait();
    EXPECT_EQ(obstaclesChanged, 1);
    EXPECT_TRUE(Walkable(2, 2)) << "the old area was rechecked";
    EXPECT_FALSE(Walkable(4, 2));

    crate->SetEnabled(false);
    Wait();
    EXPECT_EQ(obstaclesChanged, 2) << "switching off updates the old area once";
    EXPECT_TRUE(Walkable(4, 2));
    // A second wait with the collider still off must not update the area again.
    Wait();
    EXPECT_EQ(obstaclesChanged, 2);
    crate->SetEnabled(true);
    Wait();
    EXPECT_EQ(obstaclesChanged, 3) << "and switching on again at the next check";
    EXPECT_FALSE(Walkable(4, 2));

    // Without an active pathfinding object no check is made and the check time moves on.
    Object::DestroyImmediate(astar->gameObject());
    Step();
    // The check time equals the present time after a single step, even though no check could be
    // made.
    EXPECT_FLOAT_EQ(obstacle->LastCheckTime, Time::realtimeSinceStartup());
}

TEST_F(Obstacles, AnObstacleWithoutAColliderDoesNotStartAndOneThatLosesItStops) {
    GameObject* bare = At("Bare", {1, 1});
    bare->AddComponent<DynamicGridObstacle2D>();
    Step();
    EXPECT_TRUE(log.Contains("DynamicGridObstacle2D on 'Bare' needs a 2D collider"));

    auto* crate = Box("Crate", {6.5f, 6.5f}, {0.8f, 0.8f}, kObstacleLayer);
    auto* obstacle = crate->gameObject()->AddComponent<DynamicGridObstacle2D>();
    Step();
    // The helper returns the collider, so this destroys only that component. The object and its
    // obstacle live on and have to notice the loss.
    Object::DestroyImmediate(crate);
    Step(3);
    // Three steps pass but the message comes once, because the obstacle switches itself off when
    // it finds the collider gone.
    EXPECT_EQ(log.Count("its collider is gone"), 1);
    EXPECT_FALSE(obstacle->enabled());
}

// Tag 31 marks a closed node and tag 0 an open one, and a closed node stays walkable. The tests
// follow these tags as the screen moves, is switched off, leaves a gate behind and is destroyed.
TEST_F(Obstacles, TaggingObstacleClosesItsAreaAndReopensWhatItLeaves) {
    auto* screen = Box("Screen", {2.5f, 2.5f}, {0.8f, 0.8f}, 0, true); // on no obstacle layer
    auto* tagging = screen->gameObject()->AddComponent<TaggingGridObstacle2D>();
    Wait();
    EXPECT_EQ(Tag(2, 2), 31u);
    EXPECT_TRUE(Walkable(2, 2)) << "closed, not blocked";
    EXPECT_EQ(obstaclesChanged, 0) << "the tagging obstacle raises nothing";

    screen->SetEnabled(false);
    Wait();
    // This differs from the moving obstacle above, which frees its area when its collider is
    // switched off.
    EXPECT_EQ(Tag(2, 2), 31u) << "a switched-off tagging obstacle keeps its area closed";
    screen->SetEnabled(true);

    screen->transform()->SetPosition(Vector3(5.5f, 2.5f, 0));
    Wait();
    EXPECT_EQ(Tag(5, 2), 31u);
    EXPECT_EQ(Tag(2, 2), 0u) << "the area it left is open again";

    // A closed gate over the next area it leaves keeps that area closed.
    GameObject* gateObject = At("Gate", {5.5f, 2.5f});
    auto* gate = gateObject->AddComponent<GraphGate>();
    // The node is closed twice now, by the screen and by the gate. When the screen moves on, only
    // its own claim may go.
    ASSERT_TRUE(gate->SetOpen(false, Bounds(Vector3(5.5f, 2.5f, 0), Vector3(0.8f, 0.8f, 0)), false));
    screen->transform()->SetPosition(Vector3(7.5f, 2.5f, 0));
    Wait();
    EXPECT_EQ(Tag(5, 2), 31u) << "still closed by the gate";
    EXPECT_EQ(Tag(7, 2), 31u);

    // Only the tagging component is destroyed here; the screen and its collider remain.
    Object::Destroy(tagging);
    Step(2);
    EXPECT_EQ(Tag(7, 2), 0u) << "a destroyed tagging obstacle opens its area";
}

TEST_F(Obstacles, AGateRetagsItsAreaSwitchesItsBlockersAndAnnouncesTheChange) {
    GameObject* gateObject = At("Gate", {4.5f, 4.5f});
    auto* gate = gateObject->AddComponent<GraphGate>();
    auto* entity = gateObject->AddComponent<GameEntity>();
    auto* bars = Box("Bars", {4.5f, 4.5f}, {0.8f, 3}, kObstacleLayer);
    auto* second = Box("Shadow", {4.5f, 4.5f}, {0.8f, 3}, 0);
    gate->Blocker = bars;
    gate->SecondBlocker = second;
    // The area is centred on 4.5 and 3 high, so it runs from y 3 to 6 and covers rows 3, 4 and 5
    // of column 4. Row 2 lies outside and must keep tag 0.
    const Bounds area(Vector3(4.5f, 4.5f, 0), Vector3(0.8f, 3, 0));

    EXPECT_TRUE(gate->SetOpen(false, area, true));
    EXPECT_TRUE(bars->enabled());
    EXPECT_TRUE(second->enabled());
    ASSERT_EQ(gateChanges.size(), 1u);
    // The event carries the gate object's entity, not the gate component itself.
    EXPECT_EQ(gateChanges[0], (std::pair<Object*, bool>(entity, false)));
    // The retagging is queued with the pathfinder and is read only after a step.
    Step();
    for (int y = 3; y <= 5; ++y)
        EXPECT_EQ(Tag(4, y), 31u) << y;
    EXPECT_EQ(Tag(4, 2), 0u);

    const int pending = astar->PendingGraphUpdates();
    // Switching the bars off by hand makes the next call's effect visible. The gate is already
    // closed, so it returns false, queues no update and raises nothing, yet it sets its blockers
    // again.
    bars->SetEnabled(false);
    EXPECT_FALSE(gate->SetOpen(false, area, true)) << "already closed";
    EXPECT_TRUE(bars->enabled()) << "the blockers are still set";
    EXPECT_EQ(astar->PendingGraphUpdates(), pending);
    EXPECT_EQ(gateChanges.size(), 1u);

    gate->SwitchSecondBlocker = false;
    // The return value tells that the state changed, whether or not the event was asked for.
    EXPECT_TRUE(gate->SetOpen(true, area, false));
    EXPECT_FALSE(bars->enabled());
    EXPECT_TRUE(second->enabled()) << "the second blocker is left alone without its option";
    EXPECT_EQ(gateChanges.size(), 1u) << "not asked to raise";
    Step();
    EXPECT_EQ(Tag(4, 4), 0u);
}

TEST_F(Obstacles, AWalkingGuardReplansWhenAGateClosesOnItsWay) {
    Guard({0.5f, 4.5f});
    Step();
    // The value is a bit mask over tags: 1 has only bit 0 set, so nodes with tag 0 may be entered
    // and closed nodes with tag 31 may not.
    seeker->traversableTags = 1; // chasing: open nodes only
    mover->MoveTo(8.5f, 4.5f, 0);
    ASSERT_TRUE(WaitForPath());
    FixedStep(2);
    // The path is kept to compare identities later: a replanned route shows up as a different path
    // object.
    const auto before = mover->CurrentPath();
    GameObject* gateObject = At("Gate", {4.5f, 4.5f});
    auto* gate = gateObject->AddComponent<GraphGate>();
    // The gate closes the node at (4, 4), on the straight row between the guard's start and its
    // goal.
    gate->SetOpen(false, Bounds(Vector3(4.5f, 4.5f, 0), Vector3(0.8f, 0.8f, 0)), true);
    ASSERT_TRUE(WaitForPath() && mover->CurrentPath() == before); // nothing happens at once
    // The new path may take a few physics steps, so the loop waits for up to five and stops as
    // soon as the path changes.
    for (int i = 0; i < 5 && mover->CurrentPath() == before; ++i)
        FixedStep();
    ASSERT_NE(mover->CurrentPath(), before) << "the guard took a new path";
    EXPECT_TRUE(pathfinding::PathUtilities::IsPathPossible(mover->CurrentPath()->path, 1))
        << "around the closed gate";
}

// One toggle was given no behaviour and falls back on the object's collider. The other flips the
// obstacle beside it, off and then on again.
TEST_F(Obstacles, TogglesFlipTheirBehaviour) {
    auto* crate = Box("Crate", {2.5f, 2.5f}, {0.8f, 0.8f}, kObstacleLayer);
    auto* toggle = crate->gameObject()->AddComponent<BehaviourToggle>();
    auto* obstacle = crate->gameObject()->AddComponent<DynamicGridObstacle2D>();
    auto* sibling = crate->gameObject()->AddComponent<SiblingBehaviourToggle>();
    Step();
    toggle->Toggle();
    EXPECT_FALSE(crate->enabled()) << "the object's own collider when none was set";
    sibling->Toggle();
    EXPECT_FALSE(obstacle->enabled());
    sibling->Toggle();
    EXPECT_TRUE(obstacle->enabled());

    auto* lonely = At("Lonely", {0, 0})->AddComponent<BehaviourToggle>();
    Step();
    // This object has no collider to fall back on, so toggling throws instead of passing silently.
    EXPECT_THROW(lonely->Toggle(), NullReferenceException) << "a missing behaviour is a content error";
}

} // namespace
