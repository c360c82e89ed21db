// The scene cover: uncovered as the scene starts, a blocking message's stages announced at their
// times and held by a pause; the text panel's lines filled from an answer, never past the last.
#include "tests/support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/presentation/MessagePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

// Records the stages of a message as words in one shared string, so a test can check both which
// stages were announced and in what order. The fixture hooks the three listeners before it wakes
// the cover, and the tests then step time and compare the string with the cover's alpha and the
// text object's active flag. The string outlives each test, so the constructor clears it and the
// destructor unhooks the listeners.
std::string events;
void Shown() {
    events += "shown ";
}
void FadedIn() {
    events += "in ";
}
void Closed() {
    events += "closed ";
}

class MessagePanelTest : public TestWorld {
  protected:
    MessagePanelTest() {
        engine::ProjectSettings::SetBuildScenes({}); // no scene counts as the interstitial
        events.clear();
        GameEvents::add_BlockingMessageShown(&Shown);
        GameEvents::add_MessageFadedIn(&FadedIn);
        GameEvents::add_MessageClosed(&Closed);
        engine::GameObject* cover = Make("Cover");
        // Inactive while it is put together, so the panel wakes with Group and TextObject already
        // set.
        cover->SetActive(false);
        group = cover->AddComponent<engine::CanvasGroup>();
        text = Make("Text", cover->transform());
        text->AddComponent<engine::Text>();
        panel = cover->AddComponent<MessagePanel>();
        panel->Group = group;
        panel->TextObject = text;
        cover->SetActive(true);
    }
    ~MessagePanelTest() override {
        GameEvents::remove_BlockingMessageShown(&Shown);
        GameEvents::remove_MessageFadedIn(&FadedIn);
        GameEvents::remove_MessageClosed(&Closed);
        // The time scale is global: the pause test sets it to 0, and the next test needs it
        // running.
        engine::Time::SetTimeScale(1.0f);
        engine::ProjectSettings::SetBuildScenes(savedBuild);
    }
    // Steps whole frames of `seconds`.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Initialised before the constructor body runs, so it still holds the list that the body then
    // empties.
    std::vector<engine::ProjectSettings::BuildScene> savedBuild = engine::ProjectSettings::buildScenes();
    engine::CanvasGroup* group;
    engine::GameObject* text;
    MessagePanel* panel;
};

TEST_F(MessagePanelTest, TheSceneStartUncoversAfterItsShortWaitAndFade) {
    EXPECT_EQ(MessagePanel::Instance(), panel);
    EXPECT_FALSE(text->activeSelf());
    Run(0.15 + 0.05);
    EXPECT_EQ(events, "");
    EXPECT_GT(group->alpha(), 0.0f);
    Run(0.1);
    EXPECT_EQ(events, "closed ");
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(MessagePanelTest, ABlockingMessageAnnouncesItsStagesAtTheirTimesAndAPauseHoldsIt) {
    // Lets the scene-start uncovering finish, so its "closed " can be cleared away.
    Run(0.5);
    events.clear();
    group->SetAlpha(0);
    panel->ShowBlocking(true, "Later that night", 1.0f);
    EXPECT_EQ(events, "shown ");
    Run(2.9);
    engine::Time::SetTimeScale(0.0f); // paused: nothing moves
    Run(10);
    EXPECT_EQ(events, "shown ");
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    // Only unpaused time counts: 2.9 + 2.2 = 5.1 s, while the ten paused seconds add nothing.
    Run(2.2);
    EXPECT_EQ(events, "shown in ");
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "Later that night");
    Run(3.1); // the text is on the cover until the fade out begins
    EXPECT_FALSE(text->activeSelf());
    Run(2.0);
    EXPECT_EQ(events, "shown in closed ");
}

TEST_F(MessagePanelTest, AnAnswerFillsTheLinesItHasAndNoMore) {
    engine::GameObject* go = Make("Results");
    auto* results = go->AddComponent<TextPanel>();
    results->Title = Make("Title", go->transform())->AddComponent<engine::Text>();
    for (int i = 0; i < 3; ++i)
        results->Lines.emplace_back(Make("Line", go->transform())->AddComponent<engine::Text>());
    // Five entries for three lines: entry i goes to line i, so the empty second one does not pull
    // "3. Bo 90" up, and the last two are dropped.
    results->OnMessageRequested({"1. Ada 120", "", "3. Bo 90", "4. Cy 80", "5. Di 70"});
    EXPECT_EQ(results->Lines[0]->text(), "1. Ada 120");
    EXPECT_EQ(results->Lines[2]->text(), "3. Bo 90");
    EXPECT_EQ(results->Lines[1]->alignment(), 7);
    EXPECT_EQ(results->Title->text(), "");
    EXPECT_FALSE(TextPanel::HasText({"", ""}));
    EXPECT_FALSE(TextPanel::HasText({}));
}

} // namespace
} // namespace gloamwick::testing
