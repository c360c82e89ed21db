// Level 1's opening conversation from the real content, with scripted input: walking west from the
// start into the back-door area starts it once, the housekeeper's lines come upper-cased with the
// names and controls filled in, the action button moves on after the continue wait and not during a
// pause, Wick answers in his own bubble, the closing node checks the level's goal (an objective met
// during the talk completes it then), and the controls come back. Outside story mode it is gone.
#include "tests/integration/DialogueEventLog.h"
#include "tests/integration/LevelOneRun.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/rendering/TextMesh.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/guards/DialogueActor.h"
#include "game/guards/DialogueBubble.h"
#include "game/guards/DialogueTrigger.h"
#include "game/guards/DialogueWatcher.h"
#include "game/input/ControlsManager.h"

#include <algorithm>

namespace gloamwick::testing {
namespace {

class LevelOneOpening : public LevelOneRun {
  protected:
    DialogueWatcher* Watcher() { return DialogueWatcher::Instance(); }
    bool Talking() { return Watcher() != nullptr && Watcher()->IsInDialogue(); }
    DialogueActor& Marrow() { return *engine::GameObject::Find("Marrow")->GetComponent<DialogueActor>(); }
    DialogueActor& Wick() { return *Player().GetComponent<DialogueActor>(); }
    static std::string Line(DialogueActor& actor) {
        std::string text = actor.BubbleLabel->text();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    void Press() {
        input_->Hold(engine::GamepadButton::A);
        Step();
        input_->Release(engine::GamepadButton::A);
    }

    DialogueEventLog talk_;
};

TEST_F(LevelOneOpening, InStoryModeTheBackDoorConversationPlaysOnceAndClosesWithTheGoalCheck) {
    Play(0);
    ASSERT_NE(Watcher(), nullptr);
    EXPECT_TRUE(Watcher()->enabled());
    ASSERT_FALSE(Talking()) << "the player starts outside the area";
    ASSERT_TRUE(WalkUntil(-1, 0, [&] { return Talking(); }));
    EXPECT_EQ(talk_.started, 1);
    EXPECT_EQ(GameManager::LevelManager()->Progress->ActorDialogues4, 1) << "a talk with the housekeeper";
    EXPECT_EQ(Line(Marrow()),
              "SO YOU ARE WICK, THE NEW NIGHT CLEANER. I AM MISTRESS MARROW; THE HOUSE IS MINE "
              "TO KEEP.");
    ControlsManager& controls = *engine::Object::FindObjectOfType<ControlsManager>();
    EXPECT_FALSE(controls.LeftTriggerButtonShown);

    // The action button continues 0.2 s after the press, not before.
    Press();
    Step(8);
    EXPECT_EQ(Line(Marrow()).substr(0, 11), "SO YOU ARE ");
    Step(10);
    EXPECT_EQ(Line(Marrow()).substr(0, 12), "THE WARDENS ");
    // A pause holds the line.
    GameManager::IsPaused = true;
    Press();
    Step(20);
    GameManager::IsPaused = false;
    Step(5);
    EXPECT_EQ(Line(Marrow()).substr(0, 12), "THE WARDENS ");
    Press();
    Step(15);
    EXPECT_NE(Line(Marrow()).find("PRESS THE ACTION BUTTON"), std::string::npos) << Line(Marrow());
    Press();
    Step(15);
    Press();
    Step(15);
    // Wick answers in his own bubble, which has found a place wholly in view.
    DialogueBubble& own = *Wick().Bubble;
    EXPECT_TRUE(own.IsPlayerBubble);
    EXPECT_TRUE(own.Anchored);
    EXPECT_FALSE(Marrow().Bubble->Anchored);
    EXPECT_EQ(Line(Wick()), "YES, MISTRESS MARROW. I SHALL BE AS QUIET AS THE DUST.");
    EXPECT_GE(own.CurrentAnchor, 0);
    EXPECT_TRUE(own.AllCornersInView());

    // The stains are done while they talk; the level learns it when the conversation closes.
    LevelProgressTracker& tracker = *engine::Object::FindObjectOfType<LevelProgressTracker>();
    tracker.WipedPixels = tracker.TotalPixels;
    EXPECT_EQ(talk_.goals, 0);
    Press();
    Step(15);
    EXPECT_FALSE(Talking());
    EXPECT_EQ(talk_.finished, 1);
    EXPECT_EQ(talk_.goals, 1);
    EXPECT_TRUE(tracker.IsComplete);
    EXPECT_FALSE(own.Anchored);
    Step(5);
    EXPECT_TRUE(controls.LeftTriggerButtonShown) << "the controls come back once the button is up";

    // Out of the area and in again: it has closed for good.
    auto* trigger = engine::Object::FindObjectOfType<DialogueTrigger>();
    ASSERT_NE(trigger, nullptr);
    WalkUntil(1, 0, [] { return false; });
    EXPECT_FALSE(trigger->OwnCollider->enabled());
    WalkUntil(-1, 0, [&] { return Talking(); });
    EXPECT_EQ(talk_.started, 1);
}

TEST_F(LevelOneOpening, InATimedModeTheLevelHasNoConversation) {
    Play(1);
    EXPECT_EQ(engine::Object::FindObjectOfType<DialogueTrigger>(), nullptr);
    ASSERT_NE(Watcher(), nullptr);
    EXPECT_FALSE(Watcher()->enabled());
    WalkUntil(-1, 0, [] { return false; });
    EXPECT_EQ(talk_.started, 0);
    EXPECT_FALSE(Talking());
}

} // namespace
} // namespace gloamwick::testing
