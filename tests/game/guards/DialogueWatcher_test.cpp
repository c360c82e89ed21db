// The dialogue watcher on conversations made from small dialogue files: which trees it runs, which
// inputs continue a line and when, and what its disabling drops.
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include "engine/Transform.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/rendering/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/interaction/HidingSpot.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/guards/DialogueActor.h"
#include "game/guards/DialogueEndCleanup.h"
#include "game/guards/DialogueWatcher.h"
#include "game/guards/ObjectListHolder.h"
#include "game/localisation/Localization.h"
#include "kits/behaviour/GraphOwner.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace gloamwick::testing {
namespace {

namespace fs = std::filesystem;

// Builds a three-line conversation as JSON text, with both numbers spliced in as integer
// blackboard values. The lines are chained by "next" from a to b to c, and c has none, so it is
// the last. The tests see "[NameWick]" on the label as "WICK", and the whole text in capitals.
std::string Talk(int kind, int continueAction) {
    return R"({"blackboard": [{"name": "DialogueKind", "type": "int", "value": )" + std::to_string(kind) +
           R"(}, {"name": "ContinueAction", "type": "int", "value": )" + std::to_string(continueAction) +
           R"(}],
  "actors": ["Odell"], "start": "a",
  "nodes": [
    {"id": "a", "type": "Say", "actor": "Odell", "statement": {"text": "First, [NameWick]."}, "next": ["b"]},
    {"id": "b", "type": "Say", "actor": "Odell", "statement": {"text": "Second."}, "next": ["c"]},
    {"id": "c", "type": "Say", "actor": "Odell", "statement": {"text": "Third."}}
  ]})";
}

// One watcher and one speaker whose bubble label can be read back, on top of a temporary content
// folder that Start fills with dialogue files. The content root, the language source and the event
// handler are static state, so the destructor has to undo each of them or later tests would
// inherit it.
class DialogueWatcherTest : public TestWorld {
  protected:
    DialogueWatcherTest() {
        // The clock's tick count goes into the folder name, so fixtures built one after another do
        // not share dialogue files.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dir_ = fs::temp_directory_path() / ("gloamwick-watcher-" + std::to_string(stamp));
        fs::create_directories(dir_ / "graphs");
        previousRoot_ = engine::ContentFolder::root();
        engine::ContentFolder::SetRoot(dir_);
        // Fixing the language to English keeps the expected texts independent of whatever source
        // was set before.
        previousSource_ = Localization::SetLanguageSource([] { return static_cast<int>(Language::English); });
        input_ = std::make_unique<ScriptedInput>();
        // The watcher is in the world before any tree starts, so it is already there when Start
        // raises the first line.
        watcher = Make("Watcher")->AddComponent<DialogueWatcher>();
        engine::GameObject* speaker = Make("Odell");
        actor = speaker->AddComponent<DialogueActor>();
        engine::GameObject* label = Make("Line", speaker->transform());
        actor->BubbleLabel = label->AddComponent<engine::TextMesh>();
        GameEvents::add_DialogueStarted(&Started);
        // The count lives in a function static and outlasts the fixture, so it must be zeroed for
        // each test.
        started() = 0;
    }
    ~DialogueWatcherTest() override {
        GameEvents::remove_DialogueStarted(&Started);
        input_.reset();
        Localization::SetLanguageSource(previousSource_);
        engine::ContentFolder::SetRoot(previousRoot_);
        // The overload with an error code does not report a failed removal by throwing, which
        // inside a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The handler is a static function without access to the fixture, so its counter has to be
    // static too.
    static int& started() {
        static int count = 0;
        return count;
    }
    static void Started() { ++started(); }

    // Writes the file, loads it back and starts it. Start(2, 6) makes "graphs/talk2_6.dialogue"
    // under the temporary root and loads it by that same relative name. Calling it again with the
    // same numbers rewrites the same file with the same text but makes a new owner and controller.
    behaviour::DialogueTreeController* Start(int kind, int continueAction) {
        const std::string name = "graphs/talk" + std::to_string(kind) + "_" + std::to_string(continueAction);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the load below reads it.
        std::ofstream(dir_ / (name + ".dialogue")) << Talk(kind, continueAction);
        engine::GameObject* owner = Make("Odell's talk");
        // The owner stays inactive while the controller gets its graph and its actor, so that
        // nothing on it wakes up half configured.
        owner->SetActive(false);
        auto* controller = owner->AddComponent<behaviour::DialogueTreeController>();
        controller->Graph = engine::Resources::Load<behaviour::DialogueTreeAsset>(name + ".dialogue");
        controller->Actors.push_back({"Odell", actor});
        owner->SetActive(true);
        // The first line is up when this returns: tests read the label and the watcher's state
        // straight afterwards, with no step between.
        controller->StartDialogue();
        return controller;
    }
    std::string Line() const { return actor->BubbleLabel->text(); }
    // Holds the button for exactly one step. The release itself is not stepped, so it takes effect
    // in whatever step the caller makes next.
    void Click() {
        input_->HoldMouse();
        Step();
        input_->ReleaseMouse();
    }

    DialogueWatcher* watcher = nullptr;
    DialogueActor* actor = nullptr;
    std::unique_ptr<ScriptedInput> input_;

  private:
    fs::path dir_, previousRoot_;
    Localization::LanguageSource previousSource_;
};

// Kind 1 still speaks through the actor's label, but the watcher stays out of it and no start
// event is raised. The other tests of the watcher use kind 2, which it does run.
TEST_F(DialogueWatcherTest, ATreeOfAnotherKindShowsItsLineButIsNoConversation) {
    Start(1, 4);
    EXPECT_EQ(Line(), "FIRST, WICK.");
    EXPECT_FALSE(watcher->IsInDialogue());
    EXPECT_FALSE(watcher->WaitingForContinue);
    EXPECT_EQ(started(), 0);
    // Both ways of continuing are tried. The thirty steps are well beyond the eighteen after a
    // click that are enough to change a watched line in the next test.
    Click();
    GameEvents::RaiseActionPressed(ActionCode::Continue);
    Step(30);
    EXPECT_EQ(Line(), "FIRST, WICK.") << "the watcher never continues a line it does not run";
}

// Walks one conversation per continue action through a click and then the continue action, and
// compares how far each gets.
TEST_F(DialogueWatcherTest, AClickContinuesOnlyWhenThePrimaryActionDoes) {
    struct Case {
        int continueAction;
        bool clickContinues;
    };
    for (const Case c : {Case{4, true}, Case{6, false}, Case{0, true}}) {
        const std::string what = "continue action " + std::to_string(c.continueAction);
        behaviour::DialogueTreeController* talk = Start(2, c.continueAction);
        ASSERT_TRUE(watcher->IsInDialogue()) << what;
        // A 0 in the file arrives at the watcher as 4, while 4 and 6 are kept. That is why the
        // case with 0 expects the same lines as the case with 4.
        EXPECT_EQ(watcher->ContinueAction, c.continueAction == 0 ? 4 : c.continueAction) << what;
        Step();
        Click();
        // With the step inside Click this makes seven steps, and the first line must still stand.
        // Twelve more must be enough for it to change, so the wait has to end between those two
        // points.
        Step(6);
        EXPECT_EQ(Line(), "FIRST, WICK.") << what << ": not before the wait";
        Step(12);
        EXPECT_EQ(Line(), c.clickContinues ? "SECOND." : "FIRST, WICK.") << what;
        // The continue action itself always continues.
        GameEvents::RaiseActionPressed(ActionCode::Continue);
        Step(14);
        // The two cases are one line apart here. With 4 the click led to the second line and the
        // action to the third; with 6 the click did nothing, so the action only reaches the
        // second.
        EXPECT_EQ(Line(), c.clickContinues ? "THIRD." : "SECOND.") << what;
        // Ending the tree frees the watcher, so that the next case starts a conversation of its
        // own instead of running beside this one.
        talk->StopDialogue();
        EXPECT_FALSE(watcher->IsInDialogue()) << what;
    }
}

// Starts four conversations in turn on the same prompt and checks that the watcher sets up the
// icon afresh each time. Only the actions 6 and 7 are expected to keep the picture's proportions.
TEST_F(DialogueWatcherTest, TheContinuePromptsIconIsAPlainSquareThatKeepsItsShapeOnlyForTriggers) {
    engine::GameObject* prompt = Make("Prompt", actor->transform());
    // Only the label is handed to the actor. The icon is never assigned, so it has to be found
    // from the prompt's own objects, where it sits beside the label.
    actor->PromptLabel = Make("Prompt Label", prompt->transform())->AddComponent<engine::TextMesh>();
    engine::GameObject* iconObject = Make("Icon", prompt->transform());
    auto* rect = iconObject->AddComponent<engine::RectTransform>();
    auto* icon = iconObject->AddComponent<engine::Image>();
    for (const auto& [continueAction, keepsShape] : {std::pair{4, false}, {6, true}, {7, true}, {1, false}}) {
        // Whatever the last line left behind.
        icon->SetType(engine::Image::Type::Sliced);
        icon->SetFillCenter(true);
        rect->SetAnchoredPosition(engine::Vector2(12, -3));
        // The values set here differ from those expected below, so the checks cannot pass on
        // leftovers: a size of (80, 20) must become (50, 50), and a position of (12, -3) must
        // become (0, 0).
        rect->SetSizeDelta(engine::Vector2(80, 20));
        behaviour::DialogueTreeController* talk = Start(2, continueAction);
        ASSERT_TRUE(watcher->WaitingForContinue) << continueAction;
        EXPECT_TRUE(prompt->activeSelf()) << continueAction;
        EXPECT_EQ(icon->type(), engine::Image::Type::Simple) << continueAction;
        EXPECT_FALSE(icon->fillCenter()) << continueAction;
        // This flag is not reset by the loop. The last pass, with 1 after 7, therefore also proves
        // that it is switched off again and not merely never set.
        EXPECT_EQ(icon->preserveAspect(), keepsShape) << continueAction;
        EXPECT_EQ(rect->sizeDelta(), engine::Vector2(50, 50)) << continueAction;
        EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0, 0)) << continueAction;
        talk->StopDialogue();
    }
}

// With continue action 4 a lone click would move the line on, as shown above. Here an action press
// arrives in the same frame, and the held button must then not count as a continue.
TEST_F(DialogueWatcherTest, ATapInTheFrameOfAnActionPressDoesNotContinueByItself) {
    Start(2, 4);
    Step();
    input_->HoldMouse();
    GameEvents::RaiseActionPressed(ActionCode::Primary); // a press that is no continue, same frame
    Step();
    input_->ReleaseMouse();
    // Together with the step while the button was held this is longer than the nineteen steps in
    // which a lone click changes the line.
    Step(20);
    EXPECT_EQ(Line(), "FIRST, WICK.");
}

TEST_F(DialogueWatcherTest, DisablingDropsTheWaitingLineAndAllItsHandlers) {
    Start(2, 6);
    ASSERT_TRUE(watcher->WaitingForContinue);
    // Disabling drops the pending wait but does not stop the tree, so the first line stays on the
    // label and the dialogue state stays set.
    watcher->SetEnabled(false);
    EXPECT_FALSE(watcher->WaitingForContinue);
    EXPECT_TRUE(watcher->IsInDialogue()) << "disabling leaves the dialogue state as it was";
    // Both events are raised while the watcher is off. A handler still subscribed would show up as
    // a continue in progress or as a changed line after the steps below.
    GameEvents::RaiseActionPressed(ActionCode::Continue);
    GameEvents::RaiseInputTypeChanged(1);
    EXPECT_FALSE(watcher->IsContinuing());
    Step(20);
    EXPECT_EQ(Line(), "FIRST, WICK.");
}

// Two controllers run the same file side by side, and the cleanup is given only one of them. The
// other's end must not trigger it.
TEST_F(DialogueWatcherTest, TheEndCleanupRemovesOnlyItsOwnConversationsObject) {
    behaviour::DialogueTreeController* other = Start(1, 4);
    behaviour::DialogueTreeController* own = Start(1, 4);
    engine::GameObject* cleaner = Make("Cleanup");
    auto* cleanup = cleaner->AddComponent<DialogueEndCleanup>();
    cleanup->Controller = own;
    // These references turn false once their object is destroyed, so they can be tested after the
    // removal, when the raw pointers must no longer be used.
    engine::Ref<behaviour::DialogueTreeController> otherRef(other), ownRef(own);
    engine::Ref<DialogueEndCleanup> cleanupRef(cleanup);
    other->StopDialogue();
    Step();
    EXPECT_TRUE(otherRef && ownRef && cleanupRef);
    own->StopDialogue();
    // The removal is looked for after one step. It takes both the finished conversation's object
    // and the cleanup itself.
    Step();
    EXPECT_TRUE(otherRef);
    EXPECT_FALSE(ownRef);
    EXPECT_FALSE(cleanupRef);
}

TEST_F(DialogueWatcherTest, UntilItsConversationEndsTheCleanupKeepsHidingSpotsOpen) {
    behaviour::DialogueTreeController* own = Start(1, 4);
    auto* cleanup = Make("Cleanup")->AddComponent<DialogueEndCleanup>();
    cleanup->Controller = own;
    engine::GameObject* cupboard = Make("Cupboard");
    auto* collider = cupboard->AddComponent<engine::CircleCollider2D>();
    auto* interactable = cupboard->AddComponent<Interactable>();
    auto* spot = cupboard->AddComponent<HidingSpot>();
    // Going in and coming out alike switch the closed spot back on.
    for (const bool hidden : {true, false}) {
        // Both parts are switched off again in each pass. Otherwise the second pass would find
        // them still on from the first and prove nothing.
        interactable->SetEnabled(false);
        collider->SetEnabled(false);
        GameEvents::RaiseHidingChanged(hidden, spot);
        EXPECT_TRUE(interactable->enabled()) << hidden;
        EXPECT_TRUE(collider->enabled()) << hidden;
    }
    // Once the conversation is over the cleanup is gone and the spot is left as it is.
    own->StopDialogue();
    Step();
    // Only the interactable is switched off this time, and the same event that reopened it above
    // must now leave it off.
    interactable->SetEnabled(false);
    GameEvents::RaiseHidingChanged(false, spot);
    EXPECT_FALSE(interactable->enabled());
}

// The list is filled while its holder is inactive and one object is destroyed before activation,
// which is when the dead entries are dropped.
TEST_F(DialogueWatcherTest, AnObjectListKeepsOnlyTheEntriesThatStillExist) {
    engine::GameObject* holderObject = Make("Lists");
    holderObject->SetActive(false);
    auto* holder = holderObject->AddComponent<ObjectListHolder>();
    engine::GameObject* gone = Make("Gone");
    engine::GameObject* kept = Make("Kept");
    // The doomed object stands on both sides of the kept one, so the pruning has to catch every
    // copy: three entries become one.
    holder->Objects = {gone, kept, gone};
    holder->Places = {gone->transform()};
    // Immediate destruction makes the entries dead before the holder is activated. The transform
    // in the other list dies along with its object.
    engine::Object::DestroyImmediate(gone);
    holderObject->SetActive(true);
    ASSERT_EQ(holder->Objects.size(), 1u);
    EXPECT_EQ(holder->Objects[0].get(), kept);
    EXPECT_TRUE(holder->Places.empty());
}

} // namespace
} // namespace gloamwick::testing
