// The speech bubble's anchors: a fixed anchor stays, the player's bubble fits itself into the view
// (the camera's world rectangle with the lights' margin) and stays put when nothing fits.
#include "tests/support/TestWorld.h"

#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "game/guards/DialogueBubble.h"
#include "kits/lights/LightSystem.h"

#include <string>

namespace gloamwick::testing {
namespace {

class DialogueBubbleTest : public TestWorld {
  protected:
    DialogueBubbleTest() {
        engine::GameObject* cameraObject = Make("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(4.5f);
    }

    // A bubble on a speaker named `speaker` at `at`.
    DialogueBubble& BubbleOn(const std::string& speaker, engine::Vector2 at) {
        engine::GameObject* owner = Make(speaker);
        owner->transform()->SetPosition(engine::Vector3(at.x, at.y, 0));
        engine::GameObject* bubble = Make("Bubble", owner->transform());
        auto* component = bubble->AddComponent<DialogueBubble>();
        Step();
        return *component;
    }
    engine::Rect View() const { return lights::LightSystem::CameraWorldRect(*camera); }

    engine::Camera* camera = nullptr;
};

TEST_F(DialogueBubbleTest, ThePlayersBubbleTakesTheFirstAnchorThatLiesWhollyInView) {
    const engine::Rect v = View();
    struct Case {
        const char* where;
        engine::Vector2 at;
        int anchor;
    };
    const Case cases[] = {
        {"bottom left", {v.xMin() + 1, v.yMin() + 1}, 0},
        {"bottom right", {v.xMax() - 1, v.yMin() + 1}, 1},
        {"top left", {v.xMin() + 1, v.yMax() - 1}, 2},
        {"top right", {v.xMax() - 1, v.yMax() - 1}, 3},
    };
    for (const Case& c : cases) {
        DialogueBubble& bubble = BubbleOn("Player", c.at);
        bubble.SetAnchor(-1);
        EXPECT_EQ(bubble.CurrentAnchor, c.anchor) << c.where;
        EXPECT_EQ(bubble.transform()->localPosition(), bubble.Anchors[static_cast<std::size_t>(c.anchor)])
            << c.where;
        EXPECT_TRUE(bubble.AllCornersInView()) << c.where;
        EXPECT_TRUE(bubble.enabled()) << c.where;
    }
}

TEST_F(DialogueBubbleTest, WhenNoAnchorFitsTheSearchEndsWhereItStarted) {
    camera->SetOrthographicSize(0.1f); // a view smaller than the bubble
    DialogueBubble& bubble = BubbleOn("Player", {0, 0});
    bubble.SetAnchor(-1);
    EXPECT_EQ(bubble.CurrentAnchor, 0);
    EXPECT_EQ(bubble.transform()->localPosition(), bubble.Anchors[0]);
    EXPECT_FALSE(bubble.AllCornersInView());
    Step(3); // the per-frame fitting does not move it either
    EXPECT_EQ(bubble.CurrentAnchor, 0);
    EXPECT_EQ(bubble.transform()->localPosition(), bubble.Anchors[0]);
}

TEST_F(DialogueBubbleTest, AFixedAnchorStaysAndOnlyThePlayersBubbleFitsItself) {
    DialogueBubble& other = BubbleOn("Marrow", {0, 0});
    EXPECT_FALSE(other.IsPlayerBubble);
    other.SetAnchor(2);
    EXPECT_EQ(other.transform()->localPosition(), engine::Vector3(0.6f, -2.6f, 0));
    EXPECT_FALSE(other.enabled());
    other.SetAnchor(-1); // not the player's: it keeps the anchor it has and does not fit
    EXPECT_EQ(other.CurrentAnchor, 2);
    EXPECT_FALSE(other.enabled());
    other.Release();
    EXPECT_FALSE(other.Anchored);

    // The player's bubble, once fitted, keeps its anchor at the next talk without one.
    const engine::Rect v = View();
    DialogueBubble& player = BubbleOn("Player", {v.xMax() - 1, v.yMin() + 1});
    player.SetAnchor(-1);
    ASSERT_EQ(player.CurrentAnchor, 1);
    player.Release();
    player.transform()->parent()->SetPosition(engine::Vector3(v.xMin() + 1, v.yMin() + 1, 0));
    player.SetAnchor(-1);
    EXPECT_EQ(player.CurrentAnchor, 1);
}

TEST_F(DialogueBubbleTest, ABubbleLeavingTheViewGlidesToAnAnchorInView) {
    const engine::Rect v = View();
    DialogueBubble& bubble = BubbleOn("Player", {v.xMin() + 1, v.yMin() + 1});
    bubble.SetAnchor(-1);
    ASSERT_EQ(bubble.CurrentAnchor, 0);
    bubble.transform()->parent()->SetPosition(engine::Vector3(v.xMax() - 1, v.yMin() + 1, 0));
    Step();
    EXPECT_EQ(bubble.CurrentAnchor, 1);
    EXPECT_TRUE(bubble.Hold) << "held while it glides";
    Step(12);
    EXPECT_FALSE(bubble.Hold);
    EXPECT_EQ(bubble.transform()->localPosition(), bubble.Anchors[1]);
}

} // namespace
} // namespace gloamwick::testing
