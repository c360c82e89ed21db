// A hiding spot's exits by stick direction: only exact steps count, a disabled exit is none unless a
// fallback is asked for, and an exit that lies at the world origin is still an exit.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/gameplay/interaction/HidingSpot.h"
#include "game/gameplay/interaction/PeekPoints.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Builds a hiding spot at a chosen position and compares the exits it reports with world positions
// worked out by hand. SpotAt clears the eight offsets, so an exit is simply the spot's position
// plus the stick step, and a test then switches directions off to see what is left. The last test
// carries a prepared set of exits over to another object through a placement.
class PeekPointsTest : public TestWorld {
  protected:
    PeekPoints& SpotAt(Vector3 at) {
        engine::GameObject* spot = Make("Spot");
        spot->transform()->SetPosition(at);
        auto* points = spot->AddComponent<PeekPoints>();
        // An offset missing from this list would keep the component's own starting value and shift
        // the exit of that direction away from the expected whole-number position.
        for (Vector2* offset : {&points->UpOffset, &points->DownOffset, &points->RightOffset,
                                &points->LeftOffset, &points->UpRightOffset, &points->DownRightOffset,
                                &points->UpLeftOffset, &points->DownLeftOffset})
            *offset = Vector2(0, 0);
        return *points;
    }
};

TEST_F(PeekPointsTest, ExitsByDirectionWithAndWithoutFallback) {
    PeekPoints& points = SpotAt(Vector3(5, 5, 0));
    EXPECT_EQ(points.GetPoint(false, Vector2(1, 0)), Vector3(6, 5, 0));
    EXPECT_EQ(points.GetPoint(false, Vector2(-1, -1)), Vector3(4, 4, 0));
    EXPECT_EQ(points.GetPoint(false, Vector2(0.7f, 0.7f)), std::nullopt) << "not a step";
    EXPECT_EQ(points.GetPoint(true, Vector2(0, 0)), Vector3(5, 6, 0)) << "the first from up";
    points.RightEnabled = false;
    EXPECT_EQ(points.GetPoint(false, Vector2(1, 0)), std::nullopt);
    // The fallback starts its search at up again, not beside the direction asked for: right is
    // off, yet the answer is (5, 5) + (0, 1), not a diagonal next to right.
    EXPECT_EQ(points.GetPoint(true, Vector2(1, 0)), Vector3(5, 6, 0));
    points.UpEnabled = false;
    EXPECT_EQ(points.GetPoint(true, Vector2(1, 0)), Vector3(6, 6, 0)) << "then up-right";
    // Right and up are off already, so these six complete the eight and leave the fallback nothing
    // to find.
    for (bool* flag : {&points.DownEnabled, &points.LeftEnabled, &points.UpRightEnabled,
                       &points.DownRightEnabled, &points.UpLeftEnabled, &points.DownLeftEnabled})
        *flag = false;
    EXPECT_EQ(points.GetPoint(true, Vector2(0, 0)), std::nullopt);
    EXPECT_EQ(points.DefaultPoint(), std::nullopt);
}

TEST_F(PeekPointsTest, AnExitAtTheWorldOriginIsStillAnExit) {
    PeekPoints& points = SpotAt(Vector3(-1, 0, 0));
    // (-1, 0) + (1, 0) gives a zero vector, which has to stay distinct from the empty optional
    // that means no exit.
    EXPECT_EQ(points.GetPoint(false, Vector2(1, 0)), Vector3(0, 0, 0));
}

TEST_F(PeekPointsTest, APlacementOverwritesThePlacedSpotsExits) {
    PeekPoints& prepared = SpotAt(Vector3(0, 0, 0));
    prepared.UpEnabled = prepared.DownEnabled = prepared.RightEnabled = false;
    auto* placement = prepared.gameObject()->AddComponent<PeekPointsPlacement>();
    placement->Points = &prepared;
    engine::GameObject* placed = Make("Cupboard");
    placed->AddComponent<HidingSpot>();
    placement->Apply(placed);
    const PeekPoints* copied = placed->GetComponent<PeekPoints>();
    ASSERT_NE(copied, nullptr);
    // The flags are mixed on purpose: a copy that left them all on, or cleared them all, would
    // fail one of these two checks.
    EXPECT_FALSE(copied->UpEnabled || copied->DownEnabled || copied->RightEnabled);
    EXPECT_TRUE(copied->LeftEnabled);
}

} // namespace
} // namespace gloamwick::testing
