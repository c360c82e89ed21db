// Level 1's west door stands on the west guard's round: standing still it blocks nothing, so he walks
// his round through it; swung while he comes, it is solid and the guards' grid follows it, so he
// plans his way round the leaf, and when it stands still again he goes on to his waypoint.
#include "engine/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/physics2d/Collider2D.h"
#include "game/gameplay/level/AnimatedProp.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "kits/behaviour/Blackboard.h"
#include "kits/behaviour/GraphOwner.h"
#include "kits/pathfinding/Path.h"
#include "tests/integration/LevelOneRun.h"

#include <cmath>

namespace gloamwick::testing {
namespace {

class LevelOneDoor : public LevelOneRun {
  protected:
    static GridPathMover& Guard(const char* name) {
        return *engine::GameObject::Find(name)->GetComponent<GridPathMover>();
    }
    static int RoundIndex(GridPathMover& guard) {
        return guard.TreeOwner->blackboard().GetValue<int>("Index");
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }
};

TEST_F(LevelOneDoor, TheWestGuardWalksRoundTheSwingingDoorAndOnThroughItWhenItStandsStill) {
    Play(0);
    engine::GameObject::Find("Warden East")->SetActive(false);
    auto* prop = engine::GameObject::Find("West Door")->GetComponent<AnimatedProp>();
    ASSERT_NE(prop, nullptr);
    ASSERT_NE(prop->BlockingCollider.get(), nullptr);
    engine::Collider2D& leaf = *prop->BlockingCollider;
    EXPECT_TRUE(leaf.isTrigger()) << "a door standing still blocks nothing";
    const engine::Bounds box = leaf.bounds();

    // He sets off east from his first waypoint; the door swings when he is a step and a half from it.
    GridPathMover& west = Guard("Warden West");
    ASSERT_TRUE(StepUntil(
        [&] { return RoundIndex(west) == 1 && west.HasPath() && west.Position().x > box.min().x - 1.6f; },
        600));
    ASSERT_LT(west.Position().x, box.min().x - 0.5f);
    prop->UseProp();
    ASSERT_TRUE(prop->IsBusy());

    // While it swings, the way he follows keeps off the leaf, and he never walks into it.
    bool roundAbout = false;
    while (prop->IsBusy()) {
        Step();
        if (prop->IsBusy()) {
            EXPECT_FALSE(leaf.isTrigger()) << "solid while it swings";
        }
        const engine::Vector3 at = west.Position();
        EXPECT_FALSE(at.x > box.min().x && at.x < box.max().x &&
                     std::abs(at.y - box.center().y) < box.extents().y)
            << "inside the leaf at " << at.x << ", " << at.y;
        if (const pathfinding::PathPtr& path = west.CurrentPath())
            for (const engine::Vector3& point : path->vectorPath) {
                const bool acrossLeaf = point.x > box.min().x && point.x < box.max().x;
                if (!acrossLeaf) continue;
                EXPECT_GT(std::abs(point.y - box.center().y), box.extents().y) << "a point through the leaf";
                roundAbout = true;
            }
    }
    EXPECT_TRUE(roundAbout) << "his way passes the leaf above or below it";
    EXPECT_TRUE(leaf.isTrigger()) << "still again";

    // Then he reaches his second waypoint and turns back.
    EXPECT_TRUE(StepUntil([&] { return RoundIndex(west) == 0; }, 900)) << "stuck at the door";
}

} // namespace
} // namespace gloamwick::testing
