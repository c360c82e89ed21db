// The interaction code's line tests and nearest-object queries against small code-built scenes.
#include "tests/support/TestWorld.h"

#include "engine/MonoBehaviour.h"
#include "engine/ProjectSettings.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "game/gameplay/motion/PhysicsUtil.h"

using namespace engine;
using gloamwick::PhysicsUtil;

namespace {

// Checks which collider or component the PhysicsUtil queries choose, in scenes built from small
// boxes. Pickup is an empty component that gives the typed queries something to look for, so a box
// without it must be passed over. The line tests take the target's layer mask first and the
// blocking mask second, and the order of hits along the line decides the answer. The
// nearest-object tests combine distance with an angle from up and a tolerance.
class Pickup : public MonoBehaviour {};

class PhysicsUtilTest : public gloamwick::testing::TestWorld {
  protected:
    static constexpr int kWalls = 8, kItems = 9;
    // Objects and project settings are global, so both are reset before the next test builds its
    // scene.
    ~PhysicsUtilTest() override {
        Engine::Reset();
        ProjectSettings::Reset();
    }
    // The default size reaches 0.25 to either side of `at`, so boxes one unit apart leave gaps
    // between them.
    BoxCollider2D* Box(const std::string& name, Vector2 at, int layer, Vector2 size = {0.5f, 0.5f}) {
        GameObject* go = Make(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
};

TEST_F(PhysicsUtilTest, IsBlockedReadsEveryHitInOrder) {
    // The line meets six items, the wall at 8 and the target at 10, eight hits in all. The wall
    // comes seventh, so a query that stopped at a full smaller buffer would miss it.
    auto* target = Box("Target", {10, 0}, kItems);
    // Six items in front of the target: more hits than the first buffer holds.
    for (int i = 1; i <= 6; ++i)
        Box("Item", {static_cast<float>(i), 0}, kItems);
    auto* wall = Box("Wall", {8, 0}, kWalls, {0.5f, 4});
    EXPECT_TRUE(PhysicsUtil::IsBlocked(target, {0, 0}, 1 << kItems, 1 << kWalls))
        << "the wall behind the items blocks";
    EXPECT_GE(PhysicsUtil::HitBuffer.size(), 8u);

    wall->transform()->SetPosition({12, 0, 0});
    EXPECT_FALSE(PhysicsUtil::IsBlocked(target, {0, 0}, 1 << kItems, 1 << kWalls))
        << "a wall behind the target does not";
    // IsBlocked looks for a blocking layer ahead of the target, whereas IsLineBlocked also counts
    // another item on the target's own layer. From (9, 0) the items lie behind the start and the
    // line is free.
    EXPECT_TRUE(PhysicsUtil::IsLineBlocked(target, {0, 0}, 1 << kItems, 1 << kWalls))
        << "but the first item is in the way";
    EXPECT_FALSE(PhysicsUtil::IsLineBlocked(target, {9, 0}, 1 << kItems, 1 << kWalls));

    target->gameObject()->SetLayer(kWalls);
    EXPECT_TRUE(PhysicsUtil::IsBlocked(target, {9, 0}, 1 << kWalls, 1 << kWalls))
        << "a target on a blocking layer blocks itself";
    EXPECT_FALSE(PhysicsUtil::IsBlocked(target, {9, 0}, 0, 0)) << "no hits, no block";
    EXPECT_THROW(PhysicsUtil::IsBlocked(nullptr, {0, 0}, 1, 1), NullReferenceException);
}

TEST_F(PhysicsUtilTest, NearestInAngleTakesTheNearestWithinTheTolerance) {
    auto* far = Box("FarUp", {0, 2}, 0);
    auto* right = Box("Right", {2, 0}, 0);
    auto* nearUp = Box("NearUp", {0, 1}, 0);
    auto* twin = Box("TwinUp", {0, 1}, 0);
    const std::vector<Collider2D*> all{far, right, nearUp, twin};
    // Angle 0 is up, and with no tolerance `right` is out. Of the three boxes straight up, nearUp
    // and twin tie at distance 1, and nearUp comes first in the list.
    EXPECT_EQ(PhysicsUtil::NearestInAngle(all, nullptr, {0, 0}, 0, 0), nearUp) << "ties keep the earlier";
    EXPECT_EQ(PhysicsUtil::NearestInAngle(all, nearUp->gameObject(), {0, 0}, 0, 0), twin);
    // The box on the right is at 90, exactly 10 from the wanted 80, so the tolerance is inclusive;
    // 9.9 just misses it.
    EXPECT_EQ(PhysicsUtil::NearestInAngle(all, nullptr, {0, 0}, 80, 10), right);
    EXPECT_EQ(PhysicsUtil::NearestInAngle(all, nullptr, {0, 0}, 80, 9.9f), nullptr);
    EXPECT_EQ(PhysicsUtil::NearestInAngle({}, nullptr, {0, 0}, 0, 180), nullptr);
    EXPECT_EQ(PhysicsUtil::NearestInCircle({0, 0}, 90, 2.5f, 1), right);
    EXPECT_EQ(PhysicsUtil::NearestInCircle({20, 20}, 0, 1, 180), nullptr);
    EXPECT_EQ(PhysicsUtil::NearestInCircleOnLayers(1 << kWalls, {0, 0}, 0, 3, 180), nullptr);
}

TEST_F(PhysicsUtilTest, NearestOfTypeSkipsOthersTheExcludedAndTheBlocked) {
    // Nearest of the three boxes, but without a Pickup, so the typed queries must go on to the
    // next one.
    Box("Plain", {0.5f, 0}, kItems);
    auto* nearItem = Box("NearItem", {0, 1}, kItems)->gameObject()->AddComponent<Pickup>();
    auto* farItem = Box("FarItem", {-2, 0}, kItems)->gameObject()->AddComponent<Pickup>();
    EXPECT_EQ(PhysicsUtil::NearestOfTypeInCircle<Pickup>({0, 0}, 3), nearItem);
    EXPECT_EQ(
        PhysicsUtil::NearestOfTypeInCircleOnLayers<Pickup>(1 << kItems, nearItem->gameObject(), {0, 0}, 3),
        farItem);
    // Here 90 accepts an item on the left, at (-2, 0), just as the test above accepted a box on
    // the right.
    EXPECT_EQ(PhysicsUtil::NearestOfTypeInAngleInCircle<Pickup>(nullptr, {0, 0}, 90, 3, 1), farItem);

    // The wall covers y from 0.55 to 0.65 and the near item starts at 0.75, so the line upwards
    // meets the wall first. The line left to the far item runs along y = 0, beneath it.
    Box("Wall", {0, 0.6f}, kWalls, {2, 0.1f}); // between the point and the near item
    EXPECT_EQ(
        PhysicsUtil::NearestUnblockedOfTypeInCircle<Pickup>(1 << kItems, 1 << kWalls, nullptr, {0, 0}, 3),
        farItem);
    EXPECT_EQ(PhysicsUtil::NearestOfTypeInCircle<Pickup>({10, 10}, 1), nullptr);
}

} // namespace
