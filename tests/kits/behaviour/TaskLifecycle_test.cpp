// The order in which the kit calls a task's lifecycle, per task kind.
#include "BehaviourFixture.h"

#include "engine/Time.h"

using namespace engine;
using namespace behaviour;
using gloamwick::testing::BehaviourTest;
using gloamwick::testing::ScriptedAction;
using gloamwick::testing::Tree;
using Lines = std::vector<std::string>;

namespace {

class TaskLifecycleTest : public BehaviourTest {};

// One action graph and what each step of it should trace. An empty list among the frames is a
// check too: nothing may be called in that frame.
struct LifecycleCase {
    const char* name;
    const char* fields; // the ScriptedAction's fields
    // Whether the tree starts over after its root has finished.
    bool repeat;
    std::vector<Lines> frames; // the trace of each frame
    // Resting means that the result is not checked, as for the repeating case.
    Status last;               // the tree's result (Running: still running)
};

// The Result field decides how the action ends: 0 gives Failure and 2 leaves it running. With two
// updates and Result 0 the frames are execute, update, then update and stop, and the tree's status
// is Failure. In the repeating case the second frame has no Init, as the task is kept between
// executions.
TEST_F(TaskLifecycleTest, ActionsRunInitOnceThenExecuteUpdatesEndAndStop) {
    const LifecycleCase cases[] = {
        {"ends in OnExecute",
         R"({"Label": "a"})",
         false,
         {{"a.Init", "a.Execute", "a.Stop"}, {}},
         Status::Success},
        {"runs two updates",
         R"({"Label": "a", "Updates": 2, "Result": 0})",
         false,
         {{"a.Init", "a.Execute"}, {"a.Update"}, {"a.Update", "a.Stop"}},
         Status::Failure},
        {"a second EndAction in OnExecute changes nothing",
         R"({"Label": "a", "EndTwice": true})",
         false,
         {{"a.Init", "a.Execute", "a.Stop"}},
         Status::Success},
        {"init once over executions",
         R"({"Label": "a"})",
         true,
         {{"a.Init", "a.Execute", "a.Stop"}, {"a.Execute", "a.Stop"}},
         Status::Resting},
        {"never ends",
         R"({"Label": "a", "Result": 2})",
         false,
         {{"a.Init", "a.Execute"}, {"a.Update"}, {"a.Update"}},
         Status::Running},
    };
    for (const LifecycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case may have left, such as a stop caused by destroying its
        // owner.
        TakeTrace();
        // Every case gets a path of its own from its index and repeat flag, from "graphs/o0.bt" to
        // "graphs/o4.bt" with "graphs/r3.bt" for the repeating one, so no case meets another's
        // graph.
        auto* owner = Own<BehaviourTreeOwner>(
            std::string("graphs/") + (c.repeat ? "r" : "o") + std::to_string(&c - cases) + ".bt",
            Tree(std::string(
                     R"([{"id": "root", "type": "Action", "task": {"type": "ScriptedAction", "fields": )") +
                     c.fields + "}}]",
                 c.repeat));
        for (const Lines& expected : c.frames) {
            Step();
            EXPECT_EQ(TakeTrace(), expected);
        }
        if (c.last == Status::Running) {
            EXPECT_TRUE(owner->isRunning());
        } else if (c.last != Status::Resting) {
            // The status can still be read from the graph after the tree has finished.
            EXPECT_EQ(owner->graph()->lastStatus(), c.last);
        }
        // Without this the repeating or never-ending tree would go on ticking and trace into the
        // frames of the next case.
        Object::DestroyImmediate(owner->gameObject());
    }
}

// The action has ended with success in a tree that does not repeat. If EndAction(false) had any
// effect, the status would turn to Failure or a second stop would be traced.
TEST_F(TaskLifecycleTest, EndActionOnAFinishedActionDoesNothing) {
    auto* owner = Own<BehaviourTreeOwner>("graphs/end.bt", Tree(R"([
        {"id": "root", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Label": "a"}}}])",
                                                                false));
    Step();
    // The cast is unchecked and relies on the graph's only task being a ScriptedAction.
    auto* action = static_cast<ScriptedAction*>(owner->graph()->tasks()[0]);
    TakeTrace();
    const Status before = action->status();
    action->EndAction(false);
    EXPECT_EQ(action->status(), before);
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(TaskLifecycleTest, AnActionEndedBetweenTicksGivesItsResultToTheNextTickInsteadOfStartingOver) {
    // As a path callback ends "Get Waypoint": the sequence goes on to its next child.
    auto* owner = Own<BehaviourTreeOwner>("graphs/between.bt", Tree(R"([
        {"id": "root", "type": "Sequence", "children": ["a", "b"]},
        {"id": "a", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Label": "a", "Result": 2, "Updates": 1000}}},
        {"id": "b", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Label": "b", "Result": 2, "Updates": 1000}}}])",
                                                                    false));
    Step();
    // The list holds tasks, not nodes: the sequence has none, so index 0 is the action "a".
    auto* a = static_cast<ScriptedAction*>(owner->graph()->tasks()[0]);
    EXPECT_EQ(TakeTrace(), (Lines{"a.Init", "a.Execute"}));
    // The stop comes within the call and does not wait for a tick. The success is kept until the
    // next tick, when the sequence reads it and starts "b" at once.
    a->EndAction(true);
    EXPECT_EQ(TakeTrace(), Lines{"a.Stop"});
    Step();
    EXPECT_EQ(TakeTrace(), (Lines{"b.Init", "b.Execute"})) << "a is not executed again";
    Step();
    EXPECT_EQ(TakeTrace(), Lines{"b.Update"});
}

// Covers the three controls in turn: pausing keeps the action where it is, starting again goes on
// from there, and stopping ends it early.
TEST_F(TaskLifecycleTest, PausingCallsOnPauseAndFreezesElapsedTimeStoppingInterrupts) {
    auto* owner = Own<BehaviourTreeOwner>("graphs/pause.bt", Tree(R"([
        {"id": "root", "type": "Action", "task": {"type": "ScriptedAction",
         "fields": {"Label": "a", "Result": 2, "Updates": 1000}}}])"));
    auto* action = static_cast<ScriptedAction*>(owner->graph()->tasks()[0]);
    Step(3);
    const float before = action->elapsedTime();
    EXPECT_NEAR(before, 2.0f / 60.0f, 1e-4f); // three ticks: executed, then two updates
    TakeTrace();
    owner->PauseBehaviour();
    EXPECT_EQ(TakeTrace(), Lines{"a.Pause"});
    // Frames go by while paused, with neither an update nor any elapsed time.
    Step(5);
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_FLOAT_EQ(action->elapsedTime(), before);
    // On a paused tree this continues the running action: an update follows, without a second Init
    // or Execute.
    owner->StartBehaviour(); // resumes
    Step();
    EXPECT_EQ(TakeTrace(), Lines{"a.Update"});
    // Only the one tick after the resume is added, 3/60 of a second in total; the five paused
    // frames do not count.
    EXPECT_NEAR(action->elapsedTime(), before + 1.0f / 60.0f, 1e-4f);
    owner->StopBehaviour();
    EXPECT_EQ(TakeTrace(), Lines{"a.Stop"});
    EXPECT_FALSE(owner->isRunning());
}

// At scale zero even the first execution is held back, not just the updates, and it happens on the
// first step after the scale is restored.
TEST_F(TaskLifecycleTest, GraphsDoNotTickWhileTheTimeScaleIsZero) {
    Own<BehaviourTreeOwner>("graphs/scale.bt", Tree(R"([
        {"id": "root", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Label": "a"}}}])"));
    Time::SetTimeScale(0.0f);
    Step(3);
    EXPECT_TRUE(TakeTrace().empty());
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_EQ(TakeTrace(), (Lines{"a.Init", "a.Execute", "a.Stop"}));
}

// The condition is enabled in the tick that first checks it and stays enabled after its node has
// succeeded, until the whole graph stops.
TEST_F(TaskLifecycleTest, ConditionsEnableOnFirstCheckInvertAndDisableWhenTheGraphStops) {
    auto* owner = Own<BehaviourTreeOwner>("graphs/condition.bt", Tree(R"([
        {"id": "root", "type": "Sequence", "children": ["check", "act"]},
        {"id": "check", "type": "Condition", "task": {"type": "ScriptedCondition", "invert": true,
         "fields": {"Label": "c", "Value": {"bind": "flag"}}}},
        {"id": "act", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Label": "a", "Result": 2}}}])"));
    Step();
    // flag is false, inverted: true.
    EXPECT_EQ(TakeTrace(), (Lines{"c.Enable", "c.Check", "a.Init", "a.Execute"}));
    Step();
    EXPECT_EQ(TakeTrace(), Lines{"a.Update"}); // a plain sequence does not check again
    owner->StopBehaviour();
    // The running action is stopped first, then the condition is disabled.
    EXPECT_EQ(TakeTrace(), (Lines{"a.Stop", "c.Disable"}));
}

} // namespace
