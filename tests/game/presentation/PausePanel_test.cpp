// The pause road: a pause request stops time and slides the panel in on real time; resume slides
// it out and, 0.05 s after, the reset request that lets time run again.
#include "tests/support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/input/ControlsManager.h"
#include "game/presentation/HudLayout.h"
#include "game/presentation/LevelInfoPanel.h"
#include "game/presentation/SlidePanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace gloamwick::testing {
namespace {

class PausePanelTest : public TestWorld {
  protected:
    PausePanelTest() {
        engine::GameObject* game = Make("Game");
        game->AddComponent<GameManager>();
        game->AddComponent<ControlsManager>();
        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        auto* hud = Make("Hud", canvas->transform())->AddComponent<HudLayout>();
        engine::GameObject* holder = Make("Pause", canvas->transform());
        holder->SetActive(false);
        engine::GameObject* panelObject = Make("Panel", holder->transform());
        rect = panelObject->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({40, 0});
        panel = holder->AddComponent<PausePanel>();
        panel->Panel = panelObject;
        panel->SlideRect = rect;
        panel->Hud = hud;
        panel->LevelInfo = Make("Level Info", panelObject->transform())->AddComponent<LevelInfoPanel>();
        holder->SetActive(true);
        GameEvents::add_ResetRequested({this, &PausePanelTest::OnReset});
    }
    ~PausePanelTest() override { GameEvents::remove_ResetRequested({this, &PausePanelTest::OnReset}); }

    void OnReset(bool restart) { resets.push_back(restart); }
    float X() const { return rect->anchoredPosition().x; }

    engine::RectTransform* rect;
    PausePanel* panel;
    std::vector<bool> resets;
};

TEST_F(PausePanelTest, ThePanelSlidesInAndOutOnRealTimeWhileTimeStandsStill) {
    Step();
    EXPECT_FALSE(panel->Panel->activeSelf());
    EXPECT_FLOAT_EQ(X(), SlidePanel::kParkedX);
    EXPECT_FLOAT_EQ(panel->ShownX, 40.0f);

    GameEvents::RaisePauseRequested();
    // No level progress in this scene: the panel has no information block.
    EXPECT_FALSE(panel->LevelInfo->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(panel->Panel->activeSelf());
    Step(30); // half a second
    EXPECT_LT(X(), SlidePanel::kParkedX);
    EXPECT_GT(X(), 40.0f);
    Step(32);
    EXPECT_NEAR(X(), 40.0f, 0.01f);
    GameEvents::RaisePauseRequested(); // already in: nothing
    EXPECT_FALSE(panel->IsOut);

    panel->Resume();
    EXPECT_TRUE(panel->IsOut);
    Step(30);
    panel->Resume(); // a second resume restarts the slide-out from where it is
    Step(45);
    EXPECT_TRUE(panel->Panel->activeSelf());
    Step(16);
    EXPECT_FALSE(panel->Panel->activeSelf());
    EXPECT_TRUE(resets.empty());
    Step(4); // 0.05 s of real time after the slide-out
    ASSERT_EQ(resets, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PausePanelTest, ARestartRequestNeverSlidesThePanelOut) {
    Step();
    GameEvents::RaisePauseRequested();
    Step(70);
    GameEvents::RaiseResetRequested(true);
    EXPECT_FALSE(panel->IsOut);
    GameEvents::RaiseResetRequested(false);
    EXPECT_TRUE(panel->IsOut);
}

} // namespace
} // namespace gloamwick::testing
