// The blinking UI group and the looping mover.
#include "tests/support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/presentation/BlinkingCanvasGroup.h"
#include "game/presentation/LoopingMover.h"

namespace gloamwick {
namespace {

class LoopingEffectsTest : public testing::TestWorld {};

TEST_F(LoopingEffectsTest, ABlinkingGroupBlinksWhilePaused) {
    engine::GameObject* title = Make("title");
    auto* group = title->AddComponent<engine::CanvasGroup>();
    title->AddComponent<BlinkingCanvasGroup>()->HalfPeriod = 0.5f;
    engine::Time::SetTimeScale(0.0f);
    Step(1, 0.05);  // Start makes the tween
    Step(10, 0.05); // half a period
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-4f);
    Step(10, 0.05);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);
    Step(5, 0.05);
    EXPECT_GT(group->alpha(), 0.1f);
    EXPECT_LT(group->alpha(), 0.9f);
}

TEST_F(LoopingEffectsTest, TheHalfPeriodSetBeforeStartCounts) {
    engine::GameObject* title = Make("title");
    auto* group = title->AddComponent<engine::CanvasGroup>();
    auto* blink = title->AddComponent<BlinkingCanvasGroup>();
    blink->HalfPeriod = 1.0f; // set by the message panel right after adding it
    Step(1, 0.05);
    Step(10, 0.05);
    EXPECT_GT(group->alpha(), 0.2f);
}

TEST_F(LoopingEffectsTest, TheMoverPassesRestsAndJumpsBack) {
    engine::GameObject* cloud = Make("cloud");
    cloud->transform()->SetPosition({-4, 2, 1});
    LoopingMover* mover = cloud->AddComponent<LoopingMover>();
    mover->StartX = 0.0f;
    mover->EndX = 10.0f;
    mover->Speed = 5.0f;
    mover->Rest = 2.0f;
    Step(1, 0.1);
    EXPECT_NEAR(cloud->transform()->position().x, 0.5f, 1e-4f); // snapped and one step in the same frame
    EXPECT_EQ(cloud->transform()->position().y, 2.0f);
    Step(19, 0.1); // 2 s: at the end
    EXPECT_NEAR(cloud->transform()->position().x, 10.0f, 1e-3f);
    Step(19, 0.1);
    EXPECT_NEAR(cloud->transform()->position().x, 10.0f, 1e-3f); // resting
    Step(4, 0.1);                                                // the 2 s rest ends about frame 41
    EXPECT_LT(cloud->transform()->position().x, 2.0f);           // back at the start, moving again
}

TEST_F(LoopingEffectsTest, AMoverStartingPastItsEndStaysAtTheStart) {
    engine::GameObject* cloud = Make("cloud");
    cloud->transform()->SetPosition({7, 0, 0});
    LoopingMover* mover = cloud->AddComponent<LoopingMover>();
    mover->StartX = 5.0f;
    mover->EndX = 5.0f;
    mover->Speed = 1.0f;
    mover->Rest = 0.5f;
    Step(1, 0.1);
    EXPECT_EQ(cloud->transform()->position().x, 5.0f);
    cloud->transform()->SetPosition({9, 0, 0}); // pushed away during the rest
    Step(3, 0.1);
    EXPECT_EQ(cloud->transform()->position().x, 9.0f);
    Step(3, 0.1);
    EXPECT_EQ(cloud->transform()->position().x, 5.0f); // the next pass snaps back, and ends at once
}

} // namespace
} // namespace gloamwick
