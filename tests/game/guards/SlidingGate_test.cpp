// A gate that slides on tweens, with the guards' own obstacle and gate among its children: the grid
// follows it along its way and frees where it stood, and on arrival its closed gate hides its second
// blocker.
#include "tests/game/gameplay/motion/MoverWorld.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"
#include "game/gameplay/level/TweenMover.h"
#include "game/guards/DynamicGridObstacle.h"
#include "game/guards/GraphGate.h"

namespace gloamwick::testing {
namespace {

using engine::Vector2;

class SlidingGate : public MoverWorld {
  protected:
    bool Walkable(int x, int y) { return Graph().Walkable(Graph().IndexOf(x, y)); }
};

TEST_F(SlidingGate, TheGridFollowsItsSlabAndItsClosedGateHidesTheSecondBlocker) {
    engine::GameObject* persistent = Make("Persistent");
    persistent->AddComponent<GameManager>();
    persistent->AddComponent<ColorPalette>(); // nothing stops a move
    engine::GameObject* end = At("End", Vector2(6.5f, 4.5f));
    engine::GameObject* gate = At("Sliding Gate", Vector2(2.5f, 4.5f));
    gate->SetActive(false);
    gate->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* mover = gate->AddComponent<TweenMover>();
    mover->EndPoint = end->transform();
    mover->Duration = 0.5f;
    engine::GameObject* slab = At("Slab", Vector2(2.5f, 4.5f), kObstacleLayer, gate->transform());
    slab->AddComponent<engine::BoxCollider2D>()->SetSize(Vector2(0.8f, 0.8f));
    // Only the prop asks for updates here: the obstacle's own watch would come too late.
    slab->AddComponent<DynamicGridObstacle2D>()->CheckTime = 1000.0f;
    auto* passage = At("Passage", Vector2(2.5f, 4.5f), 0, gate->transform())->AddComponent<GraphGate>();
    auto* shadow = Box("Shadow", Vector2(2.5f, 6.5f), Vector2(0.8f, 0.8f));
    passage->SecondBlocker = shadow;
    gate->SetActive(true);
    FixedStep();
    astar->Scan();
    passage->SetOpen(false, engine::Bounds(engine::Vector3(2.5f, 4.5f, 0), engine::Vector3(1, 1, 0)), false);
    ASSERT_TRUE(shadow->enabled());
    ASSERT_FALSE(Walkable(2, 4));
    ASSERT_TRUE(Walkable(6, 4));

    mover->MoveToTarget();
    FixedStep(12);
    EXPECT_TRUE(Walkable(2, 4)) << "freed behind it on its way";
    EXPECT_TRUE(shadow->enabled()) << "not before it arrives";
    FixedStep(16);
    EXPECT_FALSE(mover->IsBusy());
    EXPECT_FALSE(Walkable(6, 4)) << "blocked where it stands";
    EXPECT_FALSE(shadow->enabled());
}

} // namespace
} // namespace gloamwick::testing
