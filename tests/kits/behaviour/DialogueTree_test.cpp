// A conversation of two actors and a choice, walked by the game's continue and select callbacks.
#include "BehaviourFixture.h"

using namespace engine;
using namespace behaviour;
using gloamwick::testing::BehaviourTest;
using Lines = std::vector<std::string>;

namespace {

// Both a component and an actor, so a controller's binding can name it directly or reach it
// through its object. Its name differs from the graph's "Nyx" so that a trace shows whether a line
// was spoken by the bound actor or by the bare name.
class SpeakingActor : public MonoBehaviour, public IDialogueActor {
  public:
    std::string actorName() const override { return "Nyx the cleaner"; }
    Transform* actorTransform() const override { return transform(); }
};

// A flow node of the game: ends the dialogue with its status after noting it.
class EndNode : public DialogueNode {
  public:
    bool Success = true;
    void VisitFields(FieldVisitor& v) override { v.Field("Success", Success); }
    // Zero, as the conversation is over here and no node can follow.
    std::size_t maxNext() const override { return 0; }
    // The note goes in before Stop, because Stop raises the finished event and the tests expect
    // "end node" ahead of "finished Success". The returned status matches the one given to Stop.
    Status Execute(DialogueTree& tree) override {
        gloamwick::testing::Trace().push_back("end node");
        tree.Stop(Success);
        return Success ? Status::Success : Status::Failure;
    }
};
GLOAMWICK_TASK(EndNode, behaviour::DialogueNode) {}

// A flow node that goes on at once.
class PassNode : public DialogueNode {
  public:
    // Success without waiting for a callback sends the tree straight on to the next node, which is
    // what lets two of these form a circle that never waits.
    Status Execute(DialogueTree&) override { return Status::Success; }
};
GLOAMWICK_TASK(PassNode, behaviour::DialogueNode) {}

// "stay" leads back to "ask", so the choice can come up twice, while "go" is the way out through
// "bye". Kind is 2, which is the number in brackets after each traced line. Only Nyx gets a bound
// actor in Controller(); Warden is left to speak under the name in the graph.
const char* kTalk = R"({
  "blackboard": [{"name": "Kind", "type": "int", "value": 2}],
  "actors": ["Nyx", "Warden"],
  "start": "hello",
  "nodes": [
    {"id": "hello", "type": "Say", "actor": "Nyx", "statement": {"text": "[Greeting], warden.", "meta": "x;2"}, "next": ["ask"]},
    {"id": "ask", "type": "Choice", "actor": "Warden", "options": [
      {"statement": {"text": "Stay"}, "next": "stay"},
      {"statement": {"text": "Go"}, "next": "go"}]},
    {"id": "stay", "type": "Say", "actor": "Warden", "statement": {"text": "Then sweep."}, "next": ["ask"]},
    {"id": "go", "type": "Say", "actor": "Nyx", "statement": {"text": "Goodbye."}, "next": ["bye"]},
    {"id": "bye", "type": "EndNode", "fields": {"Success": true}}
  ]
})";

class DialogueTreeTest : public BehaviourTest {
  protected:
    // The dialogue events are static and outlive a test, so each subscription's id is kept for the
    // destructor. The destructor relies on the order in ids: started, paused, finished.
    DialogueTreeTest() {
        DialogueTree::SetKindVariableName("Kind");
        // One known key is enough; nullopt for the others means the bracketed text stays as
        // written.
        Statement::SetKeyResolver([](std::string_view key) -> std::optional<std::string> {
            if (key == "Greeting") return std::string("Evening");
            return std::nullopt;
        });
        ids.push_back(DialogueTree::OnDialogueStarted().Add([](DialogueTree*) { Note("started"); }));
        ids.push_back(DialogueTree::OnDialoguePaused().Add([](DialogueTree*) { Note("paused"); }));
        ids.push_back(DialogueTree::OnDialogueFinished().Add(
            [](DialogueTree* t) { Note(std::string("finished ") + StatusName(t->lastStatus())); }));
        // The callback is stored, not called, so the dialogue waits on the line until the test
        // itself calls next().
        subtitles = DialogueTree::OnSubtitlesRequest().Add([this](const SubtitlesRequestInfo& line,
                                                                  int kind) {
            Note(line.actor->actorName() + ": " + line.statement.text + " (" + std::to_string(kind) + ")");
            next = line.Continue;
        });
        choices =
            DialogueTree::OnMultipleChoiceRequest().Add([this](const MultipleChoiceRequestInfo& choice) {
                std::string options;
                // A bar goes before each option, so Stay and Go read "|Stay|Go" and the trace pins
                // their order as well as their text.
                for (const Statement& s : choice.options)
                    options += "|" + s.text;
                Note(choice.actor->actorName() + " asks " + options);
                select = choice.SelectOption;
            });
    }
    // Two of the handlers capture this, so leaving them subscribed would let a later test's
    // dialogue write into a destroyed fixture. The key resolver is static too and is reset for the
    // same reason.
    ~DialogueTreeTest() override {
        DialogueTree::OnDialogueStarted().Remove(ids[0]);
        DialogueTree::OnDialoguePaused().Remove(ids[1]);
        DialogueTree::OnDialogueFinished().Remove(ids[2]);
        DialogueTree::OnSubtitlesRequest().Remove(subtitles);
        DialogueTree::OnMultipleChoiceRequest().Remove(choices);
        Statement::SetKeyResolver(nullptr);
    }
    static void Note(const std::string& line) { gloamwick::testing::Trace().push_back(line); }

    // Builds the usual setup: the graph file is written before it is loaded, and the object stays
    // inactive until Graph and Actors are set, so the controller does not become active half
    // filled. The dialogue is not started; each test does that.
    DialogueTreeController* Controller() {
        Write("graphs/talk.dialogue", kTalk);
        GameObject* go = Make("Warden's post");
        go->SetActive(false);
        auto* controller = go->AddComponent<DialogueTreeController>();
        controller->Graph = Resources::Load<DialogueTreeAsset>("graphs/talk.dialogue");
        auto* nyx = Make("Nyx")->AddComponent<SpeakingActor>();
        controller->Actors.push_back({"Nyx", nyx});
        go->SetActive(true);
        return controller;
    }

    std::vector<int> ids;
    int subtitles = 0, choices = 0;
    // Replaced by every subtitles request, so a test that wants to try an outdated callback has to
    // copy it first.
    std::function<void()> next;
    // Takes the option's index in the order listed: 0 is Stay, 1 is Go.
    std::function<void(int)> select;
};

// The binding holds a transform, which is no dialogue actor itself, so the controller has to
// search that component's object for one.
TEST_F(DialogueTreeTest, ABindingToAWholeObjectTakesTheActorAmongItsComponents) {
    Write("graphs/talk.dialogue", kTalk);
    GameObject* go = Make("Warden's post");
    go->SetActive(false);
    auto* controller = go->AddComponent<DialogueTreeController>();
    controller->Graph = Resources::Load<DialogueTreeAsset>("graphs/talk.dialogue");
    GameObject* speaker = Make("Nyx");
    auto* nyx = speaker->AddComponent<SpeakingActor>();
    // As a scene names a copy of a prefab: by the object (its first component), not the actor.
    controller->Actors.push_back({"Nyx", speaker->transform()});
    go->SetActive(true);
    controller->StartDialogue();
    EXPECT_EQ(controller->behaviour()->ActorOf("Nyx"), nyx);
}

// Takes the loop once and then leaves: hello, ask, stay, ask, go, bye.
TEST_F(DialogueTreeTest, ContinueAndSelectWalkTheConversationWithItsEventsInOrder) {
    DialogueTreeController* controller = Controller();
    EXPECT_FALSE(controller->isRunning()); // a dialogue waits to be started
    controller->StartDialogue();
    // Copied so that the first line's callback can be called a second time, once the choice is
    // already open.
    auto first = next;
    next();
    first(); // a line's callback counts once: this does not skip the choice
    // Stay brings up Warden's line, whose continue returns to the same choice; option 1 then leads
    // to the goodbye and the end node.
    select(0);
    next();
    select(1);
    next();
    EXPECT_EQ(TakeTrace(), (Lines{"started", "Nyx the cleaner: Evening, warden. (2)", "Warden asks |Stay|Go",
                                  "Warden: Then sweep. (2)", "Warden asks |Stay|Go",
                                  "Nyx the cleaner: Goodbye. (2)", "end node", "finished Success"}));
    EXPECT_FALSE(controller->isRunning());
}

TEST_F(DialogueTreeTest, APausedDialogueIgnoresOldCallbacksAndAsksAgainWhenResumedStopFinishesIt) {
    DialogueTreeController* controller = Controller();
    controller->StartDialogue();
    // The callback from before the pause. It is called while paused and must neither advance the
    // dialogue nor add to the trace.
    auto before = next;
    controller->PauseDialogue();
    before();
    controller->StartDialogue(); // resumes: the line is asked for again
    EXPECT_EQ(TakeTrace(), (Lines{"started", "Nyx the cleaner: Evening, warden. (2)", "paused",
                                  "Nyx the cleaner: Evening, warden. (2)"}));
    // Stopping without a status counts as success. The next() after it holds the resumed line's
    // callback, which must do nothing on a finished dialogue, so the trace has the one finished
    // line.
    controller->StopDialogue();
    next();
    EXPECT_EQ(TakeTrace(), Lines{"finished Success"});
    EXPECT_FALSE(controller->isRunning());
}

// Nodes a and b pass to each other without waiting, so StartDialogue would not return if the tree
// followed them for ever. It has to give up within that call, finish with Failure and log why.
TEST_F(DialogueTreeTest, ACircleOfNodesThatNeverWaitEndsTheDialogueInsteadOfHanging) {
    Write("graphs/circle.dialogue", R"({"actors": [], "start": "a", "nodes": [
        {"id": "a", "type": "PassNode", "next": ["b"]}, {"id": "b", "type": "PassNode", "next": ["a"]}]})");
    GameObject* go = Make("Sign");
    go->SetActive(false);
    auto* controller = go->AddComponent<DialogueTreeController>();
    controller->Graph = Resources::Load<DialogueTreeAsset>("graphs/circle.dialogue");
    go->SetActive(true);
    controller->StartDialogue();
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(TakeTrace(), (Lines{"started", "finished Failure"}));
    EXPECT_TRUE(log.Contains("never wait"));
}

TEST_F(DialogueTreeTest, LocalizedKeysReplaceEveryOccurrenceAndUnknownOnesStay) {
    Blackboard board;
    Statement s{"[Greeting] and [Greeting], [Who]?", nullptr, "m"};
    EXPECT_EQ(s.LocalizeKeys(&board).text, "Evening and Evening, [Who]?");
    // Without a blackboard nothing is replaced, not even [Greeting], which the resolver does know.
    EXPECT_EQ(s.LocalizeKeys(nullptr).text, s.text);
    EXPECT_EQ(s.LocalizeKeys(&board).meta, "m");
    // An unclosed bracket ends the replacing there; what came before it is replaced.
    const Statement open{"[Greeting], [Greeting and on", nullptr, ""};
    EXPECT_EQ(open.LocalizeKeys(&board).text, "Evening, [Greeting and on");
    // A bracket as the very last character leaves no key to read after it, so the search for a
    // closing one must cope with the end of the text.
    const Statement last{"ends with [", nullptr, ""};
    EXPECT_EQ(last.LocalizeKeys(&board).text, "ends with [");
}

} // namespace
