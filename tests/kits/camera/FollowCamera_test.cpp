// The follow camera: where it aims with weighted targets, how its dead zone and smoothing modes
// move it in the late update, and how the level bounds confine its view.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "kits/camera/CameraBounds.h"
#include "kits/camera/FollowCamera.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace camerakit {
namespace {

using engine::Vector2;
using engine::Vector3;

// Drives a follow camera in a small world and compares where it ends up with positions worked out
// by hand. The constructor builds a camera rig and a player with a collider as the main target;
// each test then moves the player, sets the follow options and steps the world so that the camera
// moves. Aiming, confining and snapping are also called directly, with no step between.
class FollowCameraTest : public gloamwick::testing::TestWorld {
  protected:
    FollowCameraTest() {
        // This 4:3 shape fixes the width of the view, on which the numbers of the bounds test
        // rest.
        engine::Screen::SetResolution(1024, 768);
        engine::GameObject* rig = Make("Main Camera");
        rig->SetTag("MainCamera");
        rig->transform()->SetPosition(Vector3(0, 0, -10));
        view = rig->AddComponent<engine::Camera>();
        // Set before the FollowCamera is added; the aiming test later expects this 3 as its
        // StartingSize.
        view->SetOrthographicSize(3.0f);
        follow = rig->AddComponent<FollowCamera>();
        player = Make("Player");
        follow->Target = player->AddComponent<engine::CircleCollider2D>();
    }
    Vector2 At() const {
        const Vector3 p = follow->transform()->position();
        return {p.x, p.y};
    }

    engine::Camera* view = nullptr;
    FollowCamera* follow = nullptr;
    engine::GameObject* player = nullptr;
};

TEST_F(FollowCameraTest, AimsAtTheWeightedMeanOfItsTargetsWithTheirOffsets) {
    player->transform()->SetPosition(Vector3(2, 0, 0));
    follow->TargetOffset = Vector2(0, 1);
    engine::GameObject* lamp = Make("Lamp");
    lamp->transform()->SetPosition(Vector3(8, 0, 0));
    // The main target counts with weight 1, so x is (2 + 24) / 4 = 6.5 and y is (1 − 9) / 4 = −2.
    follow->Targets.push_back({lamp->transform(), 3.0f, Vector2(0, -3)});
    // (2, 1) × 1 + (8, −3) × 3, over 4.
    EXPECT_FLOAT_EQ(follow->AimPoint().x, 6.5f);
    EXPECT_FLOAT_EQ(follow->AimPoint().y, -2.0f);
    // The entry is not removed from Targets by hand, so AimPoint itself has to pass over a target
    // that no longer exists.
    engine::Object::DestroyImmediate(lamp);
    EXPECT_FLOAT_EQ(follow->AimPoint().x, 2.0f) << "a destroyed target drops out";
    EXPECT_EQ(follow->StartingSize, 3.0f);
}

TEST_F(FollowCameraTest, EverySmoothingModeReachesTheTargetAndOnlyModeZeroAtOnce) {
    struct Case {
        int mode;
        bool atOnce;
    };
    for (const Case c : {Case{FollowCamera::kNone, true}, Case{FollowCamera::kDamped, false},
                         Case{FollowCamera::kSmoothDamp, false}, Case{FollowCamera::kLinear, false}}) {
        SCOPED_TRACE(c.mode);
        follow->SmoothingMode = c.mode;
        // Each mode starts from the same place; otherwise the end position of the previous one
        // would already count as arrival.
        follow->transform()->SetPosition(Vector3(0, 0, -10));
        player->transform()->SetPosition(Vector3(4, 2, 0));
        Step(1);
        // Exact comparison is intended: after one step the smoothed modes must have set off but
        // not yet arrived.
        EXPECT_EQ(At().x == 4.0f && At().y == 2.0f, c.atOnce);
        EXPECT_GT(At().x, 0.0f);
        EXPECT_EQ(follow->transform()->position().z, -10.0f) << "its own depth stays";
        Step(120);
        EXPECT_NEAR(At().x, 4.0f, 0.01f);
        EXPECT_NEAR(At().y, 2.0f, 0.01f);
    }
}

TEST_F(FollowCameraTest, TheDeadZoneLetsTheTargetMoveUntilItLeavesTheBox) {
    follow->SmoothingMode = FollowCamera::kNone;
    follow->DeadZone = Vector2(1.0f, 0.5f);
    player->transform()->SetPosition(Vector3(0.8f, -0.4f, 0));
    // The offsets 0.8 and −0.4 lie within 1.0 and 0.5, so the camera does not move.
    Step(1);
    EXPECT_EQ(At(), Vector2(0, 0));
    player->transform()->SetPosition(Vector3(3.0f, -0.4f, 0));
    Step(1);
    // DeadZone is measured from the centre to the edge: the camera goes to 3 − 1 = 2, leaving the
    // target on the edge. On y the target is still inside.
    EXPECT_FLOAT_EQ(At().x, 2.0f) << "dragged by the box's edge";
    EXPECT_FLOAT_EQ(At().y, 0.0f);
}

TEST_F(FollowCameraTest, TheBoundsKeepTheViewInsideAndCentreAViewLargerThanThem) {
    auto* bounds = follow->gameObject()->AddComponent<CameraBounds>();
    // The box spans −10 to 10 across and −5 to 5 upwards.
    bounds->Bounds = engine::Rect(-10, -5, 20, 10);
    follow->CollectBehaviours();
    follow->CollectBehaviours();
    ASSERT_EQ(follow->Behaviours.size(), 1u) << "collected once";
    follow->SmoothingMode = FollowCamera::kNone;
    // A 4:3 view of size 3 is 8 wide and 6 high.
    player->transform()->SetPosition(Vector3(9, 4, 0));
    Step(1);
    // With half the view being 4 × 3, the centre may go no further than 10 − 4 = 6 and 5 − 3 = 2.
    EXPECT_FLOAT_EQ(At().x, 6.0f);
    EXPECT_FLOAT_EQ(At().y, 2.0f);
    view->SetOrthographicSize(6.0f); // 16 × 12: taller than the bounds
    Step(1);
    // Half the width is now 8, which leaves 10 − 8 = 2. The axes are handled apart: only y, where
    // the view does not fit, is centred.
    EXPECT_FLOAT_EQ(At().x, 2.0f);
    EXPECT_FLOAT_EQ(At().y, 0.0f);
    bounds->SetEnabled(false);
    Step(1);
    EXPECT_FLOAT_EQ(At().x, 9.0f) << "switched off, the bounds hold nothing";
    // Bounds drawn downwards (a negative height) confine the same box.
    bounds->Bounds = engine::Rect(-10, 5, 20, -10);
    // From 5 down to −5 the upper limit is again 5 − 3 = 2. Confine is called directly, so it
    // answers even while the component is disabled.
    EXPECT_FLOAT_EQ(bounds->Confine(Vector2(0, 9), 3.0f, 4.0f / 3.0f).y, 2.0f);
}

TEST_F(FollowCameraTest, SnapsAtOnceAndStandsStillWhileDisabled) {
    player->transform()->SetPosition(Vector3(5, -1, 0));
    follow->SnapToTarget();
    EXPECT_EQ(At(), Vector2(5, -1));
    follow->SetEnabled(false);
    player->transform()->SetPosition(Vector3(0, 0, 0));
    Step(10);
    EXPECT_EQ(At(), Vector2(5, -1));
}

} // namespace
} // namespace camerakit
