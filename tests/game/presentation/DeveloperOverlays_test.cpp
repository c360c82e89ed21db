// The developers' overlays: they draw only while the developer tools are on; the frame-time line
// follows its keys; the on-screen log keeps its newest lines across scene loads.
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/GUI.h"
#include "engine/rendering/Screen.h"
#include "game/input/DeveloperTools.h"
#include "game/presentation/developer/FrameRateOverlay.h"
#include "game/presentation/developer/FrameTimeOverlay.h"
#include "game/presentation/developer/GraphObstacleTool.h"
#include "game/presentation/developer/SafeFrameOverlay.h"
#include "game/presentation/developer/ScreenLogConsole.h"

using namespace gloamwick;

namespace {

class DeveloperOverlays : public gloamwick::testing::TestWorld {
  protected:
    DeveloperOverlays() {
        engine::Screen::SetResolution(1024, 768);
        // The lines are static and outlive a test, so they are cleared both before and after each
        // one.
        ScreenLogConsole::Lines().clear();
    }
    ~DeveloperOverlays() override {
        DeveloperTools::SetEnabled(false);
        ScreenLogConsole::Lines().clear();
    }
    static std::size_t Labels() { return engine::GUI::labels().size(); }
    gloamwick::testing::ScriptedInput input;
};

} // namespace

TEST_F(DeveloperOverlays, NothingIsDrawnWithoutTheDeveloperTools) {
    engine::GameObject* tools = Make("tools");
    tools->AddComponent<FrameRateOverlay>();
    tools->AddComponent<FrameTimeOverlay>();
    tools->AddComponent<ScreenLogConsole>();
    tools->AddComponent<SafeFrameOverlay>();
    ScreenLogConsole::Log("hello");
    // The closing false shows that switching the tools off also takes away what was drawn while
    // they were on.
    for (bool on : {false, true, false}) {
        DeveloperTools::SetEnabled(on);
        Step();
        // One label each comes from the frame-rate overlay, the frame-time overlay and the single
        // log line. That line was logged while the tools were still off, so logging doesn't depend
        // on them, only drawing does.
        EXPECT_EQ(Labels(), on ? 3u : 0u) << "developer tools " << on;
        EXPECT_EQ(engine::GUI::boxes().size(), on ? 8u : 0u) << "developer tools " << on;
    }
}

TEST_F(DeveloperOverlays, TheFrameTimeLineHidesOnLAndForgetsItsLowestRateOnROnlyWhileShown) {
    DeveloperTools::SetEnabled(true);
    auto* line = Make("line")->AddComponent<FrameTimeOverlay>();
    Step(60, 0.05); // a slow stretch: 20 fps
    // A second stretch at 100 fps follows, so a lowest rate still under 25 shows that the minimum
    // is kept and not just the latest rate.
    Step(60, 0.01);
    ASSERT_EQ(Labels(), 1u);
    // Two percent of 768 is 15.36, cut down to whole pixels.
    EXPECT_EQ(engine::GUI::labels()[0].style.fontSize, 15) << "2% of 768";
    EXPECT_EQ(engine::GUI::labels()[0].position.height, 15.0f);
    EXPECT_LT(line->LowestRate, 25.0f);

    // A key press takes two steps, one with the key held and one after its release, so that the
    // next HoldKey counts as a new press.
    input.HoldKey(engine::KeyCode::L);
    Step();
    input.ReleaseKey(engine::KeyCode::L);
    Step();
    EXPECT_FALSE(line->Visible);
    EXPECT_EQ(Labels(), 0u);
    // The line is hidden at this point, so the slow stretch from the beginning must survive this
    // R.
    input.HoldKey(engine::KeyCode::R);
    Step();
    input.ReleaseKey(engine::KeyCode::R);
    Step();
    EXPECT_LT(line->LowestRate, 25.0f) << "R does nothing while the line is hidden";

    input.HoldKey(engine::KeyCode::L);
    Step();
    input.ReleaseKey(engine::KeyCode::L);
    Step();
    EXPECT_TRUE(line->Visible);
    input.HoldKey(engine::KeyCode::R);
    Step();
    input.ReleaseKey(engine::KeyCode::R);
    Step();
    // A forgotten minimum reads as a huge number and not as 0: with 0, no later rate could come in
    // lower.
    EXPECT_GT(line->LowestRate, 1e30f) << "forgotten";
}

TEST_F(DeveloperOverlays, TheLogKeepsItsThirtyNewestLinesOldestAtTheTop) {
    DeveloperTools::SetEnabled(true);
    Make("console")->AddComponent<ScreenLogConsole>();
    for (int i = 1; i <= 31; ++i)
        ScreenLogConsole::Log("message " + std::to_string(i));
    Step();
    const std::vector<engine::GUILabel>& labels = engine::GUI::labels();
    // Of 31 messages the first has been dropped, which leaves message 2 at the top and message 31
    // at the bottom.
    ASSERT_EQ(labels.size(), 30u);
    EXPECT_NE(labels[0].text.find("| message 2"), std::string::npos) << labels[0].text;
    EXPECT_NE(labels[29].text.find("| message 31"), std::string::npos);
    EXPECT_EQ(labels[0].position.y, 60.0f);
    // Each line sits 15 pixels below the one before, so at that spacing the thirtieth starts at 60
    // + 29 * 15 = 495, still on the 768-pixel screen.
    EXPECT_EQ(labels[1].position.y, 75.0f);
    EXPECT_TRUE(log.Contains("message 31")) << "each line also goes to the log";
}

TEST_F(DeveloperOverlays, TheSafeFrameMarksTheOuterTenthOfEachEdgeRedThenYellow) {
    DeveloperTools::SetEnabled(true);
    engine::Screen::SetResolution(1000, 800);
    Make("frame")->AddComponent<SafeFrameOverlay>();
    Step();
    const std::vector<engine::GUIBox>& boxes = engine::GUI::boxes();
    ASSERT_EQ(boxes.size(), 8u);
    using R = engine::Rect;
    // Each band is 5% of its dimension: 40 of 800 pixels high, 50 of 1000 wide. The red side bars
    // start below the top bar and are 800 - 2 * 40 = 720 high, so no two bars overlap and no
    // corner is tinted twice. The yellow frame repeats this inside the red one, 900 wide with
    // sides 640 high.
    const R expected[] = {R(0, 0, 1000, 40),  R(0, 760, 1000, 40), R(0, 40, 50, 720),  R(950, 40, 50, 720),
                          R(50, 40, 900, 40), R(50, 720, 900, 40), R(50, 80, 50, 640), R(900, 80, 50, 640)};
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(boxes[i].position.x, expected[i].x, 1e-3);
        EXPECT_NEAR(boxes[i].position.y, expected[i].y, 1e-3);
        EXPECT_NEAR(boxes[i].position.width, expected[i].width, 1e-3);
        EXPECT_NEAR(boxes[i].position.height, expected[i].height, 1e-3);
        // The four red boxes have to be drawn before the four yellow ones, since colours are
        // matched by index.
        EXPECT_EQ(boxes[i].color, i < 4 ? engine::Color(1, 0, 0, 0.15f) : engine::Color(1, 1, 0, 0.15f));
    }
    EXPECT_EQ(engine::GUI::color(), engine::Color(1, 1, 0, 0.15f)) << "the tint is left as it was";
}

TEST_F(DeveloperOverlays, TheObstacleToolPlacesAndRemovesUnderTheMouseButNeverTheGroundOrATrigger) {
    engine::Screen::SetResolution(400, 300);
    engine::GameObject* eye = Make("camera");
    eye->SetTag("MainCamera");
    // The orthographic size is half the height, so 6 units span 300 pixels. That makes 50 pixels a
    // unit, and 400 pixels 8 units wide.
    eye->AddComponent<engine::Camera>()->SetOrthographicSize(3.0f); // 8 by 6 units
    engine::GameObject* crate = Make("Crate");
    crate->AddComponent<engine::BoxCollider2D>();
    crate->transform()->SetPosition({-3, 2, 0});
    engine::GameObject* ground = Make(std::string(GraphObstacleTool::GroundName));
    // At 8 by 6 units the ground fills the whole view, so it lies under the mouse in every step
    // below. Placing must not be blocked by it, and deleting must pass it over.
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({8, 6});
    engine::GameObject* zone = Make("zone");
    zone->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    zone->transform()->SetPosition({2, 0, 0});
    auto* tool = Make("tool")->AddComponent<GraphObstacleTool>();
    // The prefab is the crate already in the scene, so the counts below start at 1 and not at 0.
    tool->Prefab = crate;
    auto press = [&](engine::KeyCode key) {
        input.HoldKey(key);
        Step();
        input.ReleaseKey(key);
        Step();
    };
    auto crates = [] {
        int n = 0;
        // Counts names that begin with "Crate", so a copy whose name has something added after it
        // is counted as well.
        for (engine::BoxCollider2D* box : engine::Object::FindObjectsOfType<engine::BoxCollider2D>())
            n += box->gameObject()->name().rfind("Crate", 0) == 0;
        return n;
    };

    input.Mouse(250, 150); // one unit right of the centre (50 pixels a unit)
    press(engine::KeyCode::P);
    EXPECT_EQ(crates(), 1) << "nothing without the developer tools";
    DeveloperTools::SetEnabled(true);
    press(engine::KeyCode::P);
    ASSERT_EQ(crates(), 2);

    // Pixel 300 is two units right of the centre, where the zone stands. Both the trigger and the
    // ground are under the mouse, and neither may be removed.
    input.Mouse(200 + 50 * 2, 150); // over the trigger: left alone
    press(engine::KeyCode::Delete);
    input.Mouse(20, 20); // the ground only
    press(engine::KeyCode::Delete);
    EXPECT_EQ(crates(), 2);
    EXPECT_NE(engine::GameObject::Find(std::string(GraphObstacleTool::GroundName)), nullptr);
    input.Mouse(250, 150); // the placed copy, one unit right of the centre
    press(engine::KeyCode::Delete);
    // Only the placed copy is gone; the original crate, off to the left at x = -3, is still there.
    EXPECT_EQ(crates(), 1);
}
