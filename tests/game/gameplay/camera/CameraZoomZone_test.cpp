// The level's camera: its start-up on the player and the zoom zones' eased sizes, the smoothing
// they suspend and give back, one zoom at a time.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "game/gameplay/camera/CameraKit.h"
#include "game/gameplay/camera/CameraZoomZone.h"
#include "kits/tween/Ease.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

using engine::Vector3;

class CameraZoomZoneTest : public TestWorld {
  protected:
    CameraZoomZoneTest() {
        engine::Screen::SetResolution(1024, 768);
        player = Make("Player");
        player->SetTag("Player");
        body = player->AddComponent<engine::CircleCollider2D>();
    }
    CameraKit& MakeCamera(Vector3 at = Vector3(0, 0, -10)) {
        engine::GameObject* rig = Make("Main Camera");
        rig->transform()->SetPosition(at);
        rig->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
        return *rig->AddComponent<CameraKit>();
    }
    CameraZoomZone& MakeZone() {
        engine::GameObject* area = Make("Zoom Zone");
        area->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        return *area->AddComponent<CameraZoomZone>();
    }

    engine::GameObject* player = nullptr;
    engine::CircleCollider2D* body = nullptr;
};

TEST_F(CameraZoomZoneTest, TheCameraFindsThePlayerAndStartsOnHimOnlyWhenHeIsOutOfView) {
    player->transform()->SetPosition(Vector3(3, 2, 0));
    CameraKit& near = MakeCamera();
    EXPECT_EQ(near.Target.get(), body);
    EXPECT_EQ(CameraKit::get_Instance(), &near);
    EXPECT_EQ(near.transform()->position(), Vector3(0, 0, -10)) << "in view: it stays";
    engine::Object::DestroyImmediate(near.gameObject());
    player->transform()->SetPosition(Vector3(30, -4, 0));
    CameraKit& far = MakeCamera();
    EXPECT_EQ(far.transform()->position(), Vector3(30, -4, -10));
    EXPECT_EQ(far.StartingSize, 5.0f);
}

TEST_F(CameraZoomZoneTest, ZoomToEasesTheSizeWithTheGivenCurve) {
    CameraKit& kit = MakeCamera();
    kit.ZoomTo(tweenkit::Ease::Linear, 3.0f, 1.0f);
    Step(31); // the tween starts in the frame after it was made
    EXPECT_NEAR(kit.orthographicSize(), 4.0f, 0.05f);
    Step(40);
    EXPECT_FLOAT_EQ(kit.orthographicSize(), 3.0f);
}

TEST_F(CameraZoomZoneTest, EnteringEasesToTheZoneSizeAndLeavingEasesBack) {
    CameraKit& kit = MakeCamera();
    CameraZoomZone& zone = MakeZone();
    EXPECT_FLOAT_EQ(CameraZoomZone::EaseOutQuart(0.35f, 0.7f), 15.0f / 16.0f);
    Step(1); // a trigger arrives within a frame, which counts towards the zoom
    zone.OnTriggerEnter2D(body);
    EXPECT_EQ(zone.SizeBefore, 5.0f);
    Step(21); // 0.35 s
    EXPECT_NEAR(kit.orthographicSize(), 3.125f, 0.001f);
    Step(30);
    EXPECT_FALSE(zone.IsZooming());
    EXPECT_NEAR(kit.orthographicSize(), 3.0f, 0.001f);
    zone.OnTriggerExit2D(body);
    Step(21);
    EXPECT_NEAR(kit.orthographicSize(), 3.0f + 2.0f * 15.0f / 16.0f, 0.01f);
    Step(30);
    EXPECT_NEAR(kit.orthographicSize(), 5.0f, 0.001f);
}

TEST_F(CameraZoomZoneTest, OthersThanThePlayerDoNotZoom) {
    CameraKit& kit = MakeCamera();
    CameraZoomZone& zone = MakeZone();
    zone.OnTriggerEnter2D(Make("Guard")->AddComponent<engine::CircleCollider2D>());
    Step(60);
    EXPECT_EQ(kit.orthographicSize(), 5.0f);
}

// A visit cut short, with smoothing suspended: the camera gets back the mode it had before the
// zone, and going back in before the zoom out ends lets one zoom run, back to the size from before.
TEST_F(CameraZoomZoneTest, AVisitCutShortGivesBackTheSmoothingAndRunsOneZoomAtATime) {
    CameraKit& kit = MakeCamera();
    kit.SmoothingMode = camerakit::FollowCamera::kSmoothDamp;
    CameraZoomZone& zone = MakeZone();
    zone.SuspendSmoothing = true;
    zone.OnTriggerEnter2D(body);
    EXPECT_EQ(kit.SmoothingMode, camerakit::FollowCamera::kNone);
    Step(10);
    zone.OnTriggerExit2D(body);
    const float reached = kit.orthographicSize();
    Step(1);
    EXPECT_GT(kit.orthographicSize(), reached) << "the zoom in stopped at once";
    Step(5);
    zone.OnTriggerEnter2D(body);
    EXPECT_EQ(zone.SizeBefore, 5.0f);
    float last = kit.orthographicSize();
    for (int frame = 0; frame < 50; ++frame) {
        Step(1);
        EXPECT_LE(kit.orthographicSize(), last + 1e-5f) << "only the zoom in runs, frame " << frame;
        last = kit.orthographicSize();
    }
    EXPECT_NEAR(kit.orthographicSize(), 3.0f, 0.001f);
    EXPECT_EQ(kit.SmoothingMode, camerakit::FollowCamera::kSmoothDamp);
    zone.OnTriggerExit2D(body);
    Step(50);
    EXPECT_NEAR(kit.orthographicSize(), 5.0f, 0.001f);
    EXPECT_EQ(kit.SmoothingMode, camerakit::FollowCamera::kSmoothDamp);
}

} // namespace
} // namespace gloamwick::testing
