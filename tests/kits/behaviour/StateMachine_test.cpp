// State machines: transitions by condition and by finishing, the current state's name, nested trees,
// and the owner's collision messages reaching a condition marked as their receiver.
#include "BehaviourFixture.h"

#include "engine/physics2d/BoxCollider2D.h"

using namespace engine;
using namespace behaviour;
using gloamwick::testing::BehaviourTest;
using Lines = std::vector<std::string>;

namespace {

class StateMachineTest : public BehaviourTest {};

// Patrol has two ways out: to Chase as soon as alarm is true, or to Look, by a transition without
// a condition, once its actions are done. Look runs its two actions one after the other and
// returns. Chase has no way out, and Result 2 keeps its action from ending by itself.
const char* kGuard = R"({
  "blackboard": [{"name": "alarm", "type": "bool", "value": false}],
  "start": "Patrol",
  "states": [
    {"name": "Patrol", "actions": [{"type": "ScriptedAction", "fields": {"Label": "walk", "Updates": 2}}],
     "transitions": [
       {"to": "Chase", "condition": {"type": "ScriptedCondition", "fields": {"Label": "seen", "Value": {"bind": "alarm"}}}},
       {"to": "Look"}]},
    {"name": "Look", "actions": [{"type": "ScriptedAction", "fields": {"Label": "look"}},
                                 {"type": "ScriptedAction", "fields": {"Label": "turn", "Updates": 1}}],
     "transitions": [{"to": "Patrol"}]},
    {"name": "Chase", "actions": [{"type": "ScriptedAction", "fields": {"Label": "run", "Result": 2}}]}
  ]
})";

TEST_F(StateMachineTest, StatesHandOnWhenTheyFinishAndLeaveWhenAConditionHolds) {
    auto* owner = Own<FsmOwner>("graphs/guard.fsm", kGuard);
    // Entering a state runs its actions at once.
    EXPECT_EQ(owner->currentStateName(), "Patrol");
    // No step was needed for this, as Own has already started the machine. The state's conditions
    // are enabled before its first action runs.
    EXPECT_EQ(TakeTrace(), (Lines{"seen.Enable", "walk.Init", "walk.Execute"}));
    Step(2);
    EXPECT_EQ(owner->currentStateName(), "Look");
    // Each tick checks the condition before it updates the action. The second update ends "walk",
    // the condition is checked once more and still fails, so the plain transition to Look is
    // taken. All this happens in one tick, in which "look" also starts and ends and "turn" begins.
    EXPECT_EQ(TakeTrace(),
              (Lines{"seen.Check", "walk.Update", "seen.Check", "walk.Update", "walk.Stop", "seen.Check",
                     "seen.Disable", "look.Init", "look.Execute", "look.Stop", "turn.Init", "turn.Execute"}));
    Step();
    // The list is done: back to patrol in the same tick.
    EXPECT_EQ(owner->currentStateName(), "Patrol");
    // Drops what the return to Patrol traced, so that the next check holds the step with the alarm
    // alone.
    TakeTrace();
    owner->blackboard().SetValue<bool>("alarm", true);
    Step();
    EXPECT_EQ(owner->currentStateName(), "Chase");
    // The condition is checked first, so there is no walk.Update in this tick. The running action
    // is stopped before the condition is disabled and the new state entered.
    EXPECT_EQ(TakeTrace(), (Lines{"seen.Check", "walk.Stop", "seen.Disable", "run.Init", "run.Execute"}));
    owner->StopBehaviour();
    EXPECT_EQ(owner->currentStateName(), "");
    EXPECT_EQ(TakeTrace(), Lines{"run.Stop"});
}

// A and B have no actions, so each is finished as soon as it is entered. Both the start and every
// step still have to return. Which of the two is current afterwards is left open; only that there
// is one is checked.
TEST_F(StateMachineTest, StatesThatFinishAtOnceInARingDoNotSpin) {
    auto* owner = Own<FsmOwner>("graphs/ring.fsm", R"({"start": "A", "states": [
        {"name": "A", "transitions": [{"to": "B"}]}, {"name": "B", "transitions": [{"to": "A"}]}]})");
    Step(3);
    EXPECT_TRUE(owner->isRunning());
    EXPECT_FALSE(owner->currentStateName().empty());
}

// The nested tree's action ends after one update, which finishes the state and lets its plain
// transition lead to Idle.
TEST_F(StateMachineTest, ANestedTreeStateFinishesWithItsRootAndAnyStateTransitionsWin) {
    Write("graphs/search.bt", R"({"root": "a", "nodes": [
        {"id": "a", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Label": "search", "Updates": 1}}}]})");
    auto* owner = Own<FsmOwner>("graphs/nested.fsm", R"({
      "blackboard": [{"name": "caught", "type": "bool", "value": false}],
      "start": "Search",
      "states": [
        {"name": "Search", "type": "NestedTree", "tree": {"asset": "graphs/search.bt"}, "transitions": [{"to": "Idle"}]},
        {"name": "Idle", "actions": [{"type": "ScriptedAction", "fields": {"Label": "idle", "Result": 2}}]},
        {"name": "Caught", "actions": [{"type": "ScriptedAction", "fields": {"Label": "caught", "Result": 2}}]}],
      "anyState": [{"to": "Caught", "condition": {"type": "ScriptedCondition", "fields": {"Label": "c", "Value": {"bind": "caught"}}}}]
    })");
    EXPECT_EQ(owner->currentStateName(), "Search");
    Step();
    EXPECT_EQ(owner->currentStateName(), "Idle");
    // Idle has no transitions and its action does not end, so only the any-state transition can
    // leave it.
    owner->blackboard().SetValue<bool>("caught", true);
    Step();
    EXPECT_EQ(owner->currentStateName(), "Caught");
    // The trace is searched, not compared in full: what matters is that the interrupted state's
    // action was stopped.
    Lines trace = TakeTrace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "idle.Stop"), trace.end());
}

// Delivers a message inside the next frame, before the graphs tick, as the physics step does.
class Messenger : public MonoBehaviour {
  public:
    std::function<void()> next;
    void Update() override {
        if (!next) return;
        // Moved out and cleared before the call, so a message is delivered once and the call
        // itself may set the next one. The explicit nullptr is needed because a moved-from
        // std::function is not guaranteed to be empty.
        auto call = std::move(next);
        next = nullptr;
        call();
    }
};

TEST_F(StateMachineTest, CollisionsReachAConditionMarkedAsTheirReceiverForOneFrame) {
    // The action in Wait does not end by itself, so only a touch can lead to Caught. Caught lasts
    // for one update and then goes back.
    auto* owner = Own<FsmOwner>("graphs/touch.fsm", R"({
      "start": "Wait",
      "states": [
        {"name": "Wait", "actions": [{"type": "ScriptedAction", "fields": {"Label": "wait", "Result": 2}}],
         "transitions": [{"to": "Caught", "condition": {"type": "TouchedCondition", "fields": {"Tag": "Player"}}}]},
        {"name": "Caught", "actions": [{"type": "ScriptedAction", "fields": {"Label": "caught", "Updates": 1}}],
         "transitions": [{"to": "Wait"}]}]
    })");
    auto* own = owner->gameObject()->AddComponent<BoxCollider2D>();
    GameObject* player = Make("Player");
    player->SetTag("Player");
    auto* playerBox = player->AddComponent<BoxCollider2D>();
    auto* crateBox = Make("Crate")->AddComponent<BoxCollider2D>();
    auto* messenger = Make("Physics")->AddComponent<Messenger>();
    // Both collisions have the owner's box as the second collider and differ in the first: the
    // crate was given no tag, the player carries the one the condition asks for.
    Collision2D byCrate(crateBox, own, Vector2(), {});
    Collision2D byPlayer(playerBox, own, Vector2(), {});

    // Capturing by reference is fine, as the message is delivered within the step that follows,
    // while the locals still live.
    messenger->next = [&] { owner->OnCollisionEnter2D(&byCrate); };
    Step();
    // The message did arrive, but with the wrong tag, so the state stays.
    EXPECT_EQ(owner->currentStateName(), "Wait");
    messenger->next = [&] { owner->OnCollisionEnter2D(&byPlayer); };
    Step();
    EXPECT_EQ(owner->currentStateName(), "Caught");
    Step(); // Caught's action ends: back to Wait
    EXPECT_EQ(owner->currentStateName(), "Wait");
    Step(); // the yielded true was cleared a frame after the touch
    EXPECT_EQ(owner->currentStateName(), "Wait");
}

} // namespace
