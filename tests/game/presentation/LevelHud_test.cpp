// The level HUD: which panels the level's events show or hide, the forced ones that show whatever the
// level asks for, and a HUD that stops hearing the hub when it stops or goes.
#include "tests/support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerLayer.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/presentation/LevelHudController.h"
#include "game/presentation/LevelInfoPanel.h"

using namespace gloamwick;

namespace {

// Raises level events and checks which HUD panels they ask to show. This function builds the
// smallest controller the HUD can drive: its two parameters and one idle state. The fixture gives
// each of the four panels an animator with its own controller, links the info panel and takes one
// step before a test raises events. Tests then read the parameters back from the animators.
std::shared_ptr<engine::AnimatorController> PanelController() {
    using T = engine::AnimatorControllerParameterType;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter({LevelHudController::kShownParameter, 0, T::Bool});
    c->AddParameter({LevelHudController::kSpeedParameter, 0, T::Float});
    engine::AnimatorControllerLayer layer{"Base Layer"};
    layer.states = {engine::AnimatorState{"Idle"}};
    c->AddLayer(layer);
    c->Build();
    return c;
}

class LevelHud : public gloamwick::testing::TestWorld {
  protected:
    LevelHud() {
        tracker = Make("Level Progress")->AddComponent<LevelProgressTracker>();
        info = Make("Info")->AddComponent<LevelInfoPanel>();
        hud = Make("HUD")->AddComponent<LevelHudController>();
        // The loop goes over the addresses of the HUD's references, so assigning through the
        // pointer fills the HUD's own fields.
        for (auto* panel : {&hud->InfoPanel, &hud->GoalPanel, &hud->EndPanel, &hud->ItemPanel}) {
            auto* animator = Make("Panel")->AddComponent<engine::Animator>();
            animator->SetRuntimeAnimatorController(PanelController());
            *panel = animator;
        }
        hud->LevelInfo = info;
        Step();
    }
    // This reads what the HUD asked for, not what is on screen, as the controller has no
    // transition that acts on the parameter.
    static bool Shown(const engine::Ref<engine::Animator>& panel) {
        return panel->GetBool(LevelHudController::kShownParameter);
    }
    LevelProgressTracker* tracker = nullptr;
    LevelInfoPanel* info = nullptr;
    LevelHudController* hud = nullptr;
};

} // namespace

TEST_F(LevelHud, ALevelWithoutDeliveriesAndObjectivesShowsOnlyTheForcedPanels) {
    ASSERT_FALSE(info->HasData());
    GameEvents::RaisePixelsWiped(10);
    GameEvents::RaiseGoalReached();
    EXPECT_FALSE(Shown(hud->InfoPanel));
    EXPECT_FALSE(Shown(hud->GoalPanel));
    GameEvents::RaiseLevelCompleted();
    EXPECT_TRUE(Shown(hud->EndPanel));
    EXPECT_EQ(hud->EndPanel->GetFloat(LevelHudController::kSpeedParameter), -1.0f) << "animated in";
}

TEST_F(LevelHud, AStoppedOrDestroyedHudHearsNoMore) {
    // A guard reaching the player stops the HUD, so the completion raised next no longer shows
    // even the forced end panel.
    GameEvents::RaiseGuardReachedPlayer(engine::Vector2(0, 0));
    GameEvents::RaiseLevelCompleted();
    EXPECT_FALSE(Shown(hud->EndPanel));

    auto* second = Make("HUD 2")->AddComponent<LevelHudController>();
    // The step lets the second HUD start before it is destroyed, so the event below comes after a
    // full start.
    Step();
    engine::Object::DestroyImmediate(second->gameObject());
    GameEvents::RaiseLevelCompleted(); // a callback left in the hub would reach freed memory
    SUCCEED();
}
