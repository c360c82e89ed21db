// A sliding prop: one move at a time, there and back, stopped at once by something ahead on the
// palette's cast layers, and going on from where it stands in its share of the full time.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"
#include "game/gameplay/level/TweenMover.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

using engine::Vector3;

// Builds a cart whose mover slides 4 units to an end point in 2 seconds, then checks its position
// and busy flag after a chosen number of frames. The fixture sets the scene up and steps once, and
// each test gives the move orders itself. The crate goes on this layer because the palette's cast
// mask is built from the same constant.
constexpr int kCastLayer = 8;

class TweenMoverTest : public TestWorld {
  protected:
    TweenMoverTest() {
        engine::GameObject* persistent = Make("Persistent");
        persistent->AddComponent<GameManager>();
        persistent->AddComponent<ColorPalette>()->CastMask = engine::LayerMask(1 << kCastLayer);
        engine::GameObject* end = Make("End");
        end->transform()->SetPosition(Vector3(4, 0, 0));
        engine::GameObject* cart = Make("Cart");
        // The cart stays inactive while it is put together, so the mover wakes with its end point,
        // duration and ease already set.
        cart->SetActive(false);
        cart->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        mover = cart->AddComponent<TweenMover>();
        mover->EndPoint = end->transform();
        mover->Duration = 2.0f;
        mover->Ease = 1;
        cart->SetActive(true);
        Step(1);
    }
    float X() const { return mover->transform()->position().x; }
    TweenMover* mover = nullptr;
};

TEST_F(TweenMoverTest, ThereAndBackOneMoveAtATime) {
    ASSERT_FLOAT_EQ(mover->PathLength, 4.0f);
    mover->MoveToTarget();
    EXPECT_TRUE(mover->IsBusy());
    Step(30);
    mover->MoveToTarget(); // busy: refused
    // The refused call must not restart the move: 30 + 95 = 125 frames are just enough for one 2
    // second run, not for one begun at frame 30.
    Step(95);
    EXPECT_NEAR(X(), 4.0f, 1e-4f);
    EXPECT_FALSE(mover->IsBusy());
    mover->MoveToTarget();
    Step(125);
    EXPECT_NEAR(X(), 0.0f, 1e-4f) << "the second use brings it back";
}

TEST_F(TweenMoverTest, ABlockerStopsItAndItGoesOnInItsShareOfTheTime) {
    engine::GameObject* crate = Make("Crate");
    crate->SetLayer(kCastLayer);
    crate->transform()->SetPosition(Vector3(1.5f, 0, 0));
    crate->AddComponent<engine::BoxCollider2D>();
    Step(1);
    mover->MoveToTarget();
    Step(2);
    EXPECT_FALSE(mover->IsBusy()) << "stopped at its start, re-armed";
    EXPECT_NEAR(X(), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(mover->Target.x, 4.0f) << "it keeps its target";

    engine::Object::Destroy(crate);
    // 2 of the 4 units are left, so the move takes 2 s * 2 / 4 = 1 s. After 54 frames it must
    // still run and after 64 it must be over, which a full 2 second move would fail.
    mover->transform()->SetPosition(Vector3(2, 0, 0)); // half way: half the time
    Step(1);
    mover->MoveToTarget();
    Step(54);
    EXPECT_TRUE(mover->IsBusy());
    Step(10);
    EXPECT_FALSE(mover->IsBusy());
    EXPECT_NEAR(X(), 4.0f, 1e-4f);
}

} // namespace
} // namespace gloamwick::testing
