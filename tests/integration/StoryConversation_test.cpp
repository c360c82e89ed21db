// The story room: the player walks into the area of the level 1 opening conversation, the
// housekeeper's bubble shows its lines in capitals with the names and controls filled in, the
// action button moves on after the continue wait, and the area plays once. Pictures of the bubble in
// Chinese and in Russian are kept in the test's folder (story-bubble/).
#include "tests/integration/DialogueEventLog.h"
#include "tests/integration/PlayerRoom.h"

#include "engine/ClassRegistry.h"
#include "engine/MonoBehaviour.h"
#include "engine/rendering/TextMesh.h"
#include "game/core/ILevelGoal.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/guards/DialogueActor.h"
#include "game/guards/DialogueBubble.h"
#include "game/guards/DialogueTrigger.h"
#include "game/guards/DialogueWatcher.h"
#include "game/localisation/Language.h"
#include "game/localisation/Localization.h"
#include "kits/behaviour/GraphOwner.h"

#include <algorithm>

namespace gloamwick::testing {

// The level's goal, met from the start: each check raises GoalReached.
class MetGoal final : public engine::MonoBehaviour, public ILevelGoal {
  public:
    void CheckCompletion() override { GameEvents::RaiseGoalReached(); }
};
GLOAMWICK_CLASS(MetGoal, engine::MonoBehaviour, ILevelGoal) {}

namespace {

class StoryRoom : public PlayerTestRoom {
  protected:
    StoryRoom() : PlayerTestRoom("story-room") {
        previousSource_ = Localization::SetLanguageSource([this] { return static_cast<int>(language_); });
        // The progress record that counts the talks, loaded as the boot loads it.
        LevelManager& levels = *GameManager::LevelManager();
        levels.StartCoroutine(levels.LoadRoutine());
        Step(5);
    }
    ~StoryRoom() override {
        GameManager::IsPaused = false;
        Localization::SetLanguageSource(previousSource_);
    }

    DialogueWatcher& Watcher() { return *DialogueWatcher::Instance(); }
    DialogueActor& Marrow() { return *engine::GameObject::Find("Marrow")->GetComponent<DialogueActor>(); }
    DialogueActor& Wick() { return *Player().GetComponent<DialogueActor>(); }
    DialogueBubble& Bubble() { return *Marrow().Bubble; }
    // The bubble's line with its breaks taken out again.
    std::string Line() {
        std::string text = Marrow().BubbleLabel->text();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    void Press() {
        input_->Hold(engine::GamepadButton::A);
        Step();
        input_->Release(engine::GamepadButton::A);
    }
    // Walks with the stick until the watcher's dialogue state is `inDialogue` or a second passed.
    void WalkUntil(float x, bool inDialogue) {
        input_->Stick(x, 0);
        for (int i = 0; i < 60 && Watcher().IsInDialogue() != inDialogue; ++i)
            Step();
        input_->Stick(0, 0);
        Step(2);
    }

    Language language_ = Language::English;
    DialogueEventLog talk_;

  private:
    Localization::LanguageSource previousSource_;
};

TEST_F(StoryRoom, TheOpeningConversationPlaysOnceLineByLine) {
    engine::GameObject::Create("Goal")->AddComponent<MetGoal>();
    StandAt(Vector2(0.5f, -1));
    WalkUntil(-1, true);
    ASSERT_TRUE(Watcher().IsInDialogue());
    EXPECT_EQ(talk_.started, 1);
    // The conversation's owner is named after the housekeeper: one more talk with her.
    ASSERT_NE(GameManager::LevelManager()->Progress, nullptr);
    EXPECT_EQ(GameManager::LevelManager()->Progress->ActorDialogues4, 1);
    EXPECT_EQ(Line(), "SO YOU ARE WICK, THE NEW NIGHT CLEANER. I AM MISTRESS MARROW; THE HOUSE IS MINE TO "
                      "KEEP.");
    EXPECT_TRUE(Bubble().Anchored);
    EXPECT_TRUE(Marrow().PromptLabel->transform()->parent()->gameObject()->activeSelf());
    // The conversation hides the trigger buttons while it runs.
    EXPECT_FALSE(Controls().LeftTriggerButtonShown);
    EXPECT_FALSE(Controls().RightTriggerButtonShown);

    // The action button continues after the wait, not before; a second press inside the wait skips
    // nothing.
    Press();
    Step(8);
    Press();
    EXPECT_EQ(Line().substr(0, 11), "SO YOU ARE ") << "still the first line 0.15 s after the press";
    Step(10);
    EXPECT_EQ(Line().substr(0, 12), "THE WARDENS ");
    // Its meta text puts it at anchor 2, under the speaker.
    EXPECT_EQ(Bubble().CurrentAnchor, 2);
    EXPECT_EQ(Bubble().transform()->localPosition(), engine::Vector3(0.6f, -2.6f, 0.0f));
    Step(20);
    EXPECT_EQ(Line().substr(0, 12), "THE WARDENS ") << "the late second press skipped a line";

    // A pause stops the continue: the line keeps waiting for a press after the pause.
    GameManager::IsPaused = true;
    Press();
    Step(20);
    GameManager::IsPaused = false;
    Step(5);
    EXPECT_EQ(Line().substr(0, 12), "THE WARDENS ");
    EXPECT_TRUE(Watcher().WaitingForContinue);
    Press();
    Step(15);
    EXPECT_EQ(Line(), "SCRUB EVERY STAIN BEFORE THE BELL. WHEN I HAVE SAID MY PIECE, PRESS THE ACTION BUTTON "
                      "AND I SHALL GO ON.");

    // Wick answers last, in his own bubble; the housekeeper's has gone.
    Press();
    Step(15);
    Press();
    Step(15);
    ASSERT_NE(Wick().Bubble.get(), nullptr);
    EXPECT_TRUE(Wick().Bubble->IsPlayerBubble);
    EXPECT_TRUE(Wick().Bubble->Anchored);
    EXPECT_FALSE(Bubble().Anchored);
    EXPECT_EQ(Wick().BubbleLabel->text().substr(0, 4), "YES,");
    // The room's fixed camera is too narrow for any of its anchors: it keeps the first.
    EXPECT_FALSE(Wick().Bubble->AllCornersInView());
    EXPECT_EQ(Wick().Bubble->CurrentAnchor, 0);

    // The last line ends in the goal check, then the controls come back.
    EXPECT_EQ(talk_.goals, 0);
    Press();
    Step(15);
    EXPECT_FALSE(Watcher().IsInDialogue());
    EXPECT_EQ(talk_.finished, 1);
    EXPECT_EQ(talk_.goals, 1);
    EXPECT_FALSE(Bubble().Anchored);
    EXPECT_TRUE(Controls().LeftTriggerButtonShown);
    EXPECT_TRUE(Controls().RightTriggerButtonShown);

    // Out of the area and back in: it has closed, its blocker is up, and nothing starts again.
    WalkUntil(1, true);
    Step(30);
    auto* trigger = engine::Object::FindObjectOfType<DialogueTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(trigger->OwnCollider->enabled());
    EXPECT_TRUE(trigger->Blockers.front()->enabled());
    WalkUntil(-1, true);
    EXPECT_EQ(talk_.started, 1);
    EXPECT_FALSE(Watcher().IsInDialogue());
}

TEST_F(StoryRoom, OutsideStoryModeATriggerRemovesItself) {
    GameManager::Instance()->SetMode(1);
    engine::GameObject* area = engine::GameObject::Create("Late Area");
    area->AddComponent<DialogueTrigger>();
    engine::Ref<engine::GameObject> kept(area);
    Step(2);
    EXPECT_FALSE(kept);
    GameManager::Instance()->SetMode(0);
}

TEST_F(StoryRoom, TheBubbleShowsTheLineInChineseAndRussian) {
    const std::pair<Language, const char*> cases[] = {{Language::ChineseSimplified, "zh"},
                                                      {Language::Russian, "ru"}};
    fs::create_directories("story-bubble");
    language_ = cases[0].first;
    StandAt(Vector2(0.5f, -1));
    WalkUntil(-1, true);
    ASSERT_TRUE(Watcher().IsInDialogue());
    EXPECT_NE(Line().find("维克"), std::string::npos) << Line();
    EXPECT_TRUE(engine::Screenshots::Capture("story-bubble/zh.png"));
    language_ = cases[1].first;
    Press();
    Step(15);
    EXPECT_NE(Line().find("СТРАЖИ"), std::string::npos) << Line();
    EXPECT_TRUE(engine::Screenshots::Capture("story-bubble/ru.png"));
}

} // namespace
} // namespace gloamwick::testing
