// The registry of chasing guards: its order, its events, the chasers' places around the target,
// and the chase achievements' counters.
#include "tests/game/guards/GuardWorld.h"

#include "engine/content/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/guards/SpreadNodes.h"
#include "game/platform/AchievementId.h"

#include <set>

using namespace engine;
using namespace gloamwick;

namespace {

// One entry for each raise of the list event, true for a chaser added and false for one removed.
// It is a global because the handler is a plain function, so the fixture clears it for each test.
std::vector<bool> listChanges;
void NoteListChange(bool added) {
    listChanges.push_back(added);
}

// Puts an empty registry beside one target in the middle of the grid. A node's centre lies half a
// unit in from its indices, so the target at (5.5, 5.5) stands on node (5, 5).
class Registry : public gloamwick::testing::GuardWorld {
  protected:
    Registry() {
        listChanges.clear();
        GameEvents::add_EnemyListChanged(&NoteListChange);
        target = At("Target", {5.5f, 5.5f})->AddComponent<GameEntity>();
    }
    ~Registry() override { GameEvents::remove_EnemyListChanged(&NoteListChange); }

    // Returns the chasers in registry order, so a test can compare the whole queue at once.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& chaser : enemies->Chasers)
            names.push_back(chaser->name());
        return names;
    }
    GridPathMover* Named(const std::string& name, Vector2 at, bool flagged = false) {
        GridPathMover* guard = MakeGuard(at, flagged);
        guard->gameObject()->SetName(name);
        return guard;
    }

    GameEntity* target = nullptr;
};

// F registers second but must end last. The queue grows from A to A F, then A B F, then A B C F,
// and the repeated A at the end changes nothing.
TEST_F(Registry, FlaggedChasersQueueBehindTheOthersAndEachRegistrationCountsOnce) {
    GridPathMover* a = Named("A", {1.5f, 1.5f});
    GridPathMover* f = Named("F", {2.5f, 1.5f}, true);
    GridPathMover* b = Named("B", {3.5f, 1.5f});
    GridPathMover* c = Named("C", {4.5f, 1.5f});
    for (GridPathMover* guard : {a, f, b, c, a})
        enemies->Register(guard);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "F"}));
    EXPECT_EQ(enemies->FlaggedCount, 1);
    EXPECT_EQ(listChanges, (std::vector<bool>{true, true, true, true})) << "the second A raised nothing";

    enemies->Unregister(f);
    // The repeated removal must do nothing: the flagged count stays at 0 instead of going below
    // it, and the event total is 4 + 1 = 5, not 6.
    enemies->Unregister(f);
    EXPECT_EQ(enemies->FlaggedCount, 0);
    EXPECT_EQ(listChanges.size(), 5u);
    EXPECT_FALSE(listChanges.back());
}

TEST_F(Registry, OneChaserRunsToTheTargetAndSeveralGetDistinctNodesAroundIt) {
    GridPathMover* a = Named("A", {1.5f, 1.5f});
    GridPathMover* b = Named("B", {8.5f, 8.5f});
    enemies->Register(a);
    // A lone chaser gets the target's own position and no spread is stored. Only the second
    // registration below makes the places around the target matter.
    EXPECT_EQ(enemies->GetChaseDestination(a, target), target->GetPosition());
    EXPECT_TRUE(enemies->Spreads.empty()) << "no spread for a single chaser";

    enemies->Register(b);
    const Vector3 pa = enemies->GetChaseDestination(a, target);
    const Vector3 pb = enemies->GetChaseDestination(b, target);
    EXPECT_NE(pa, pb);
    // The first nodes found around (5, 5): its neighbours down, then right.
    EXPECT_EQ(pa, Vector3(5.5f, 4.5f, 0));
    EXPECT_EQ(pb, Vector3(6.5f, 5.5f, 0));
    ASSERT_EQ(enemies->Spreads.size(), 1u);

    // A third chaser: the short entry is renewed in place, not shadowed by a copy behind it.
    GridPathMover* c = Named("C", {1.5f, 8.5f});
    enemies->Register(c);
    // The stored entry was made for two chasers and is too short for three. It has to grow where
    // it is, so that there is still one entry for this target.
    enemies->GetSpreadDestination(c, target);
    ASSERT_EQ(enemies->Spreads.size(), 1u);
    EXPECT_GE(enemies->Spreads.front().Positions.size(), 3u);
    // Asking again for an earlier chaser must find the renewed entry and add no second one.
    enemies->GetSpreadDestination(a, target);
    EXPECT_EQ(enemies->Spreads.size(), 1u);
}

// Two chasers are registered, so a plain chaser would be sent to a node around the target. Both
// exceptions are checked here: a guard that is not registered, and a chaser in the direct state.
TEST_F(Registry, APatrollingGuardWalksToItsTargetAndADirectChaserToo) {
    GridPathMover* a = Named("A", {1.5f, 1.5f});
    GridPathMover* b = Named("B", {8.5f, 8.5f});
    GridPathMover* walker = Named("Walker", {1.5f, 8.5f});
    enemies->Register(a);
    enemies->Register(b);
    EXPECT_EQ(enemies->GetChaseDestination(walker, target), target->GetPosition());
    EXPECT_FALSE(enemies->IsRegistered(walker)) << "walking to a waypoint is no chase";

    Enter(b, EnemyManager::DirectChaseStateName);
    EXPECT_EQ(enemies->GetChaseDestination(b, target), target->GetPosition());
}

// Runs one round more than the five needed. The sixth must neither push the countdown below 0 nor
// report the achievement a second time.
TEST_F(Registry, FiveEscapesInALevelEarnTheAchievementOnce) {
    GridPathMover* a = Named("A", {1.5f, 1.5f});
    // The flag on the guard's blackboard is what makes leaving the registry count as an escape in
    // this test.
    Machine(a).blackboard().SetValue<bool>(EnemyManager::EscapeFlagName, true);
    for (int i = 0; i < 6; ++i) {
        enemies->Register(a);
        enemies->Unregister(a);
    }
    EXPECT_EQ(enemies->EscapeCountdown, 0);
    EXPECT_EQ(achievements->Count(static_cast<int>(AchievementId::GuardsShaken)), 1);
}

// Two of the four guards are in the pack state before anyone registers. The condition is met with
// the third chaser and still holds with the fourth, yet only one report may come out.
TEST_F(Registry, TheGroupChaseIsReportedOnceForTwoPackChasersAmongThree) {
    std::vector<GridPathMover*> guards;
    for (int i = 0; i < 4; ++i)
        guards.push_back(Named("G" + std::to_string(i), {1.5f + static_cast<float>(i), 1.5f}));
    Enter(guards[0], EnemyManager::PackStateName);
    Enter(guards[1], EnemyManager::PackStateName);
    for (GridPathMover* guard : guards)
        enemies->Register(guard);
    EXPECT_EQ(achievements->Count(static_cast<int>(AchievementId::Pack)), 1);
    EXPECT_TRUE(enemies->AnyGuardInPackState());
}

TEST_F(Registry, ASceneLoadEmptiesTheRegistryWithoutAnEvent) {
    GridPathMover* a = Named("A", {1.5f, 1.5f});
    GridPathMover* b = Named("B", {8.5f, 8.5f}, true);
    enemies->Register(a);
    enemies->Register(b);
    enemies->GetSpreadDestination(a, target);
    // The two registrations above raised events of their own. Clearing them here means that an
    // empty list below shows the scene load raised none.
    listChanges.clear();
    // The handler is called directly with the current scene, so nothing is really unloaded. The
    // chasers, spreads and flagged count are dropped, while both guards stay in the list of all
    // guards.
    enemies->OnSceneLoaded(SceneManager::GetActiveScene(), LoadSceneMode::Single);
    EXPECT_TRUE(enemies->Chasers.empty());
    EXPECT_TRUE(enemies->Spreads.empty());
    EXPECT_EQ(enemies->FlaggedCount, 0);
    EXPECT_TRUE(listChanges.empty());
    EXPECT_EQ(enemies->AllGuards.size(), 2u);
}

TEST_F(Registry, NoChaserSeesThePlayerWithoutASensor) {
    EXPECT_FALSE(enemies->IsPlayerSeen());
    enemies->Register(Named("A", {1.5f, 1.5f}));
    EXPECT_FALSE(enemies->IsPlayerSeen());
    // The count is read through the static interface and not through the fixture's pointer.
    EXPECT_EQ(IEnemyManager::ChaserCount(), 1) << "the player's side finds the registry";
}

TEST_F(Registry, CollectNodesGrowsBreadthFirstAndStopsWhenNothingNewIsReachable) {
    // A pocket of two walkable nodes: (0, 0) and (1, 0), walled off from the rest.
    Box("Wall", {1.0f, 1.5f}, {2.0f, 1.0f}, kObstacleLayer);
    // The first wall covers x 0 to 2 and y 1 to 2, above both nodes, and this one covers x 2 to 3
    // and y 0 to 1, to their right. The scan must follow both, since it is what makes the grid see
    // them.
    Box("Wall", {2.5f, 0.5f}, {1.0f, 1.0f}, kObstacleLayer);
    astar->Scan();
    const pathfinding::GraphNode corner{&Graph(), Graph().IndexOf(0, 0)};
    // Five nodes are asked for and only two can be reached. The start is not listed up front: it
    // comes second, found again as a neighbour of (1, 0).
    const auto pocket = CollectNodes(corner, 5);
    ASSERT_EQ(pocket.size(), 2u) << "both nodes of the pocket, each once, and no endless search";
    EXPECT_EQ(pocket[0].index, Graph().IndexOf(1, 0));
    EXPECT_EQ(pocket[1].index, Graph().IndexOf(0, 0));

    const pathfinding::GraphNode open{&Graph(), Graph().IndexOf(5, 5)};
    const auto around = CollectNodes(open, 12);
    // The result may hold more nodes than were asked for, so only a lower bound is checked.
    // Comparing with the set below shows that none is repeated.
    EXPECT_GE(around.size(), 12u);
    std::set<int> distinct;
    for (const auto& node : around)
        distinct.insert(node.index);
    EXPECT_EQ(distinct.size(), around.size()) << "a node is listed once";
}

} // namespace
