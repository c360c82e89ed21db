// Composites and decorators on small trees of scripted tasks.
#include "BehaviourFixture.h"

#include "engine/content/ContentException.h"

using namespace engine;
using namespace behaviour;
using gloamwick::testing::BehaviourTest;
using gloamwick::testing::Tree;
using Lines = std::vector<std::string>;

namespace {

// Each test starts with an empty trace and a graphs folder of its own, but within one test the
// trace runs on until TakeTrace empties it.
class BehaviourTreeTest : public BehaviourTest {};

// "a:1" is a ScriptedAction labelled a that ends with success; ":0" failure, ":2" never ends.
std::string Act(const std::string& id, int result, int updates = 0) {
    // The id doubles as the action's Label, so a trace line such as "a.Execute" names the node
    // that ran. With `updates` 0 the action ends inside OnExecute, in the frame that starts it;
    // Act("b", 0, 1) fails in its first OnUpdate, one frame later. The text has no trailing comma,
    // so callers join the nodes themselves.
    return R"({"id": ")" + id +
           R"(", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Label": ")" + id +
           R"(", "Result": )" + std::to_string(result) + R"(, "Updates": )" + std::to_string(updates) + "}}}";
}
// Value is bound to the blackboard's "flag", which Tree declares as false, so the condition fails
// until a test sets the flag. Its label "f" is the prefix that Actions filters out.
const std::string kFlag =
    R"({"type": "ScriptedCondition", "fields": {"Label": "f", "Value": {"bind": "flag"}}})";

struct TreeCase {
    const char* name;
    // JSON array text for Tree; one node must have the id "root", because Tree names that as the
    // start.
    std::string nodes;
    int frames;
    // Counted from 0: with 1, the first frame still runs with the flag false and the second sees
    // it true.
    int flagAt;  // the frame before which the blackboard's flag becomes true (-1: never)
    Lines trace; // without Init and condition lines
    Status last; // Running: still running after the frames
};

// Keeps the order of what remains: {"a.Init", "f.Check", "a.Execute"} becomes {"a.Execute"}. An
// action labelled "f" would be dropped too, so the trees must not use that label for one.
Lines Actions(const Lines& trace) {
    Lines kept;
    for (const std::string& line : trace)
        if (!line.ends_with(".Init") && !line.starts_with("f.")) kept.push_back(line);
    return kept;
}

TEST_F(BehaviourTreeTest, CompositesAndDecorators) {
    // An action's first frame gives Execute and its updates begin in the next, which sets the
    // frame counts. The timeout of 0.06 s shows it: Execute in frame 1, updates in frames 2 to 4
    // (the last at 3/60 = 0.05 s), and the stop in frame 5, at 4/60 = 0.067 s. In the priority and
    // probability cases b goes first and fails, so a is still tried, even with weight 0.
    const TreeCase cases[] = {
        {"a sequence stops at the first failure",
         R"([{"id": "root", "type": "Sequence", "children": ["a", "b", "c"]}, )" + Act("a", 1) + "," +
             Act("b", 0) + "," + Act("c", 1) + "]",
         1,
         -1,
         {"a.Execute", "a.Stop", "b.Execute", "b.Stop"},
         Status::Failure},
        {"a selector stops at the first success",
         R"([{"id": "root", "type": "Selector", "children": ["a", "b", "c"]}, )" + Act("a", 0) + "," +
             Act("b", 1) + "," + Act("c", 1) + "]",
         1,
         -1,
         {"a.Execute", "a.Stop", "b.Execute", "b.Stop"},
         Status::Success},
        {"a sequence goes on with its running child",
         R"([{"id": "root", "type": "Sequence", "children": ["a", "b"]}, )" + Act("a", 1, 1) + "," +
             Act("b", 1) + "]",
         2,
         -1,
         {"a.Execute", "a.Update", "a.Stop", "b.Execute", "b.Stop"},
         Status::Success},
        {"a parallel's first failure interrupts the others",
         R"([{"id": "root", "type": "Parallel", "children": ["a", "b"]}, )" + Act("a", 2) + "," +
             Act("b", 0, 1) + "]",
         2,
         -1,
         {"a.Execute", "b.Execute", "a.Update", "b.Update", "b.Stop", "a.Stop"},
         Status::Failure},
        {"a first-success parallel fails when all failed",
         R"([{"id": "root", "type": "Parallel", "policy": "FirstSuccess", "children": ["a", "b"]}, )" +
             Act("a", 0) + "," + Act("b", 0, 1) + "]",
         2,
         -1,
         {"a.Execute", "a.Stop", "b.Execute", "b.Update", "b.Stop"},
         Status::Failure},
        {"an inverter turns success into failure",
         R"([{"id": "root", "type": "Inverter", "children": ["a"]}, )" + Act("a", 1) + "]",
         1,
         -1,
         {"a.Execute", "a.Stop"},
         Status::Failure},
        {"a repeater runs its child three times",
         R"([{"id": "root", "type": "Repeater", "times": {"value": 3}, "children": ["a"]}, )" + Act("a", 1) +
             "]",
         3,
         -1,
         {"a.Execute", "a.Stop", "a.Execute", "a.Stop", "a.Execute", "a.Stop"},
         Status::Success},
        {"a repeater until failure",
         R"([{"id": "root", "type": "Repeater", "mode": "UntilFailure", "children": ["a"]}, )" + Act("a", 0) +
             "]",
         1,
         -1,
         {"a.Execute", "a.Stop"},
         Status::Failure},
        {"an interruptor stops its running child when the condition comes true",
         R"([{"id": "root", "type": "Interruptor", "condition": )" + kFlag + R"(, "children": ["a"]}, )" +
             Act("a", 2) + "]",
         2,
         1,
         {"a.Execute", "a.Stop"},
         Status::Failure},
        {"a dynamic selector interrupts a lower branch",
         R"([{"id": "root", "type": "Selector", "dynamic": true, "children": ["check", "a"]},
             {"id": "check", "type": "Condition", "task": )" +
             kFlag + "}," + Act("a", 2) + "]",
         2,
         1,
         {"a.Execute", "a.Stop"},
         Status::Success},
        {"a conditional that does not hold skips its child",
         R"([{"id": "root", "type": "Conditional", "condition": )" + kFlag + R"(, "children": ["a"]}, )" +
             Act("a", 1) + "]",
         1,
         -1,
         {},
         Status::Failure},
        {"wait until runs once the condition holds",
         R"([{"id": "root", "type": "WaitUntil", "condition": )" + kFlag + R"(, "children": ["a"]}, )" +
             Act("a", 1) + "]",
         3,
         2,
         {"a.Execute", "a.Stop"},
         Status::Success},
        {"a timeout interrupts its child",
         R"([{"id": "root", "type": "Timeout", "seconds": {"value": 0.06}, "children": ["a"]}, )" +
             Act("a", 2) + "]",
         5,
         -1,
         {"a.Execute", "a.Update", "a.Update", "a.Update", "a.Stop"},
         Status::Failure},
        {"a priority selector tries the highest priority first",
         R"([{"id": "root", "type": "PrioritySelector", "priorities": [{"value": 1}, {"value": 5}], "children": ["a", "b"]}, )" +
             Act("a", 1) + "," + Act("b", 0) + "]",
         1,
         -1,
         {"b.Execute", "b.Stop", "a.Execute", "a.Stop"},
         Status::Success},
        {"a probability selector never picks a child of weight 0 first",
         R"([{"id": "root", "type": "ProbabilitySelector", "weights": [{"value": 0}, {"value": 1}], "children": ["a", "b"]}, )" +
             Act("a", 1) + "," + Act("b", 0) + "]",
         1,
         -1,
         {"b.Execute", "b.Stop", "a.Execute", "a.Stop"},
         Status::Success},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops whatever was traced after the previous case's check, such as while its owner was
        // destroyed; it would otherwise head this case's trace.
        TakeTrace();
        // `c` must stay a reference into the array, since its address gives the case number and so
        // a separate file for each case. Repeat is off so that the graph stops with the root's
        // status, which the checks below read.
        auto* owner =
            Own<BehaviourTreeOwner>("graphs/case" + std::to_string(&c - cases) + ".bt", Tree(c.nodes, false));
        for (int frame = 0; frame < c.frames; ++frame) {
            // Set before the step, so the frame with this number already sees the flag. The -1
            // matches no frame.
            if (frame == c.flagAt) owner->blackboard().SetValue<bool>("flag", true);
            Step();
        }
        // Taken before the owner is destroyed, so a Stop seen here comes from the tree itself and
        // not from the clean-up.
        EXPECT_EQ(Actions(TakeTrace()), c.trace);
        if (c.last == Status::Running) {
            EXPECT_TRUE(owner->isRunning());
        } else {
            EXPECT_FALSE(owner->isRunning());
            EXPECT_EQ(owner->graph()->lastStatus(), c.last);
        }
        // The cases share labels and one trace, so an owner left alive could add its lines to the
        // next case's.
        Object::DestroyImmediate(owner->gameObject());
    }
}

TEST_F(BehaviourTreeTest, ASubTreeRunsOnTheOwnersBlackboardWithTheVariablesItDeclares) {
    // The sub-tree also counts in a variable only it declares.
    Write("graphs/sub.bt",
          R"({"blackboard": [{"name": "n", "type": "int"}, {"name": "visits", "type": "int", "value": 10}],
        "root": "s", "nodes": [
        {"id": "s", "type": "Sequence", "children": ["count", "visit"]},
        {"id": "count", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Label": "s", "Counter": {"bind": "n"}}}},
        {"id": "visit", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Label": "v", "Counter": {"bind": "visits"}}}}]})");
    // graphs/sub.bt has to be on disk before this call, which loads the main tree that refers to
    // it.
    auto* owner = Own<BehaviourTreeOwner>("graphs/main.bt", Tree(R"([
        {"id": "root", "type": "Sequence", "children": ["sub", "a"]},
        {"id": "sub", "type": "SubTree", "tree": {"asset": "graphs/sub.bt"}},
        {"id": "a", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Label": "a", "Counter": {"bind": "n"}}}}
    ])",
                                                                 false));
    // One frame is enough: all three actions have Updates 0, so each ends in OnExecute and the
    // sequences go straight on.
    Step();
    EXPECT_EQ(Actions(TakeTrace()),
              (Lines{"s.Execute", "s.Stop", "v.Execute", "v.Stop", "a.Execute", "a.Stop"}));
    // Both trees count in the same variable: s takes n from 0 to 1, then a takes it to 2.
    EXPECT_EQ(owner->blackboard().GetValue<int>("n"), 2);
    // The variable starts at the sub-tree's declared 10 and is found on the owner's blackboard,
    // though the main tree does not declare it.
    EXPECT_EQ(owner->blackboard().GetValue<int>("visits"), 11);

    // Here n is a float, while Tree declares it as an int.
    Write("graphs/other.bt", R"({"blackboard": [{"name": "n", "type": "float"}], "root": "a", "nodes": [
        {"id": "a", "type": "Action", "task": {"type": "ScriptedAction"}}]})");
    // Caught by hand because the exception's path and reason are checked as well as its type.
    try {
        GraphAsset::FromText<BehaviourTreeAsset>("graphs/clash.bt", Tree(R"([
            {"id": "root", "type": "SubTree", "tree": {"asset": "graphs/other.bt"}}])"));
        ADD_FAILURE() << "loaded";
    } catch (const ContentException& e) {
        // The path points at the node in the outer tree that refers to the sub-tree, not at the
        // declaration in graphs/other.bt.
        EXPECT_EQ(e.jsonPath(), "nodes[0].tree");
        EXPECT_NE(e.reason().find("\"n\" holds float in graphs/other.bt but int here"), std::string::npos)
            << e.what();
    }
}

TEST_F(BehaviourTreeTest, AnUpdateIntervalSpacesTheTicks) {
    // Written out by hand because Tree has no place for an update interval. The file does not
    // mention repeat, and the count below relies on the tree starting over after it succeeds.
    Own<BehaviourTreeOwner>("graphs/slow.bt",
                            R"({"updateInterval": 0.05, "root": "a", "nodes": [)" + Act("a", 1) + "]}");
    // The second tick falls due at about 0.067 s, around frame 4, and a third only at about 0.117
    // s, after the last of these frames.
    Step(6); // 0.1 s: ticks at 1/60 s and then each 0.05 s
    int executions = 0;
    // Only whole "a.Execute" lines count, one for each tick that ran the action; its Init and Stop
    // lines add 0.
    for (const std::string& line : TakeTrace())
        executions += line == "a.Execute";
    EXPECT_EQ(executions, 2);
}

} // namespace
