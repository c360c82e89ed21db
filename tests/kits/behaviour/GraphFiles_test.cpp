// Graph files load strictly: each broken one is one error naming the file and the JSON path, found
// when the scene that uses it loads.
#include "BehaviourFixture.h"

#include "engine/content/ContentException.h"
#include "engine/content/SceneManager.h"

using namespace engine;
using namespace behaviour;
using gloamwick::testing::BehaviourTest;

namespace {

class GraphFilesTest : public BehaviourTest {};

// One row's expectation. The path also picks the loader by its extension, and the JSON path must
// match in full, while the reason need only contain the given part.
struct BrokenFile {
    const char* path;
    const char* text;
    // Indices count from zero. An empty path stands for the file as a whole, as when a tree refers
    // to itself.
    const char* jsonPath;
    const char* reason; // a part of the reason
};

// A well-formed action node with the id "a", added to rows whose error lies elsewhere, so that a
// reference to "a" finds its node.
const char* kAction = R"({"id": "a", "type": "Action", "task": {"type": "ScriptedAction"}})";

// Each text goes straight to its loader, with no scene involved, and must throw a
// ContentException. The file and path are checked as well as the reason, since an error that
// points to the wrong place would not help whoever edits the graph.
TEST_F(GraphFilesTest, EachBrokenFileIsOneErrorWithFileAndPath) {
    // Shared declarations for the binding rows: "count" is in neither of them, and "flag" exists
    // but holds a bool where Counter takes an int.
    const std::string bb =
        R"("blackboard": [{"name": "n", "type": "int"}, {"name": "flag", "type": "bool"}])";
    const std::string a = kAction;
    // The path points to the exact entry at fault. In the cycle row a leads to b and b back to a,
    // so the error sits on the edge that closes the circle, nodes[1].children[0]. In the child row
    // "a" exists and "b" does not, so it is children[1]. A wrong number of children or priorities
    // is reported on the list itself, without an index.
    const std::vector<std::pair<std::string, BrokenFile>> files = {
        {"{" + bb + R"(, "root": "a", "nodes": [{"id": "a", "type": "Sequense", "children": []}]})",
         {"graphs/kind.bt", nullptr, "nodes[0].type", "\"Sequense\" is not a node type"}},
        {R"({"root": "a", "nodes": [{"id": "a", "type": "Action", "task": {"type": "PatrolTsk"}}]})",
         {"graphs/task.bt", nullptr, "nodes[0].task.type", "\"PatrolTsk\" is not a task class"}},
        {R"({"root": "a", "nodes": [{"id": "a", "type": "Action", "task": {"type": "ScriptedCondition"}}]})",
         {"graphs/slot.bt", nullptr, "nodes[0].task.type", "is a condition task, this takes an action task"}},
        {R"({"root": "a", "nodes": [{"id": "a", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Sped": 3}}}]})",
         {"graphs/field.bt", nullptr, "nodes[0].task.fields.Sped", "unknown field 'Sped'"}},
        {R"({"root": "a", "nodes": [{"id": "a", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Counter": {"value": "three"}}}}]})",
         {"graphs/value.bt", nullptr, "nodes[0].task.fields.Counter.value", "expected"}},
        {"{" + bb +
             R"(, "root": "a", "nodes": [{"id": "a", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Counter": {"bind": "count"}}}}]})",
         {"graphs/missing.bt", nullptr, "nodes[0].task.fields.Counter.bind", "no variable \"count\""}},
        {"{" + bb +
             R"(, "root": "a", "nodes": [{"id": "a", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Counter": {"bind": "flag"}}}}]})",
         {"graphs/mismatch.bt", nullptr, "nodes[0].task.fields.Counter.bind",
          "\"flag\" holds bool, the parameter takes int"}},
        {R"({"root": "a", "nodes": [{"id": "a", "type": "Sequence", "children": ["b"]}, {"id": "b", "type": "Inverter", "children": ["a"]}]})",
         {"graphs/cycle.bt", nullptr, "nodes[1].children[0]", "a behaviour tree has no cycles"}},
        {R"({"root": "s", "nodes": [{"id": "s", "type": "Sequence", "children": ["a", "b"]}, )" + a + "]}",
         {"graphs/child.bt", nullptr, "nodes[0].children[1]", "there is no node \"b\""}},
        {R"({"root": "i", "nodes": [{"id": "i", "type": "Inverter", "children": ["a", "a"]}, )" + a + "]}",
         {"graphs/decorator.bt", nullptr, "nodes[0].children", "takes exactly 1 child"}},
        {R"({"root": "r", "nodes": [{"id": "r", "type": "Repeater", "mode": "Twice", "children": ["a"]}, )" +
             a + "]}",
         {"graphs/mode.bt", nullptr, "nodes[0].mode", "\"Twice\" is not a repeat mode (Times, UntilSuccess"}},
        {R"({"root": "p", "nodes": [{"id": "p", "type": "PrioritySelector", "priorities": [{"value": 1}], "children": ["a", "b"]},
             {"id": "b", "type": "Action", "task": {"type": "ScriptedAction"}}, )" +
             a + "]}",
         {"graphs/priorities.bt", nullptr, "nodes[0].priorities", "one priority per child"}},
        {R"({"blackboard": [{"name": "x", "type": "Vector4"}], "root": "a", "nodes": [)" + a + "]}",
         {"graphs/variable.bt", nullptr, "blackboard[0].type",
          "\"Vector4\" is not a blackboard variable type"}},
        {R"({"root": "a", "nodes": [{"id": "a", "type": "SubTree", "tree": {"asset": "graphs/loop.bt"}}]})",
         {"graphs/loop.bt", nullptr, "", "refers to itself"}},
        {R"({"start": "Patrol", "states": [{"name": "Patrol", "transitions": [{"to": "Chace"}]}]})",
         {"graphs/state.fsm", nullptr, "states[0].transitions[0].to", "there is no state \"Chace\""}},
        {R"({"start": "Patrol", "states": [{"name": "Patrol", "type": "Nested"}]})",
         {"graphs/statekind.fsm", nullptr, "states[0].type", "not a state type"}},
        {R"({"actors": ["Nyx"], "start": "a", "nodes": [{"id": "a", "type": "Say", "actor": "Warden", "statement": {"text": "Halt"}}]})",
         {"graphs/actor.dialogue", nullptr, "nodes[0].actor", "\"Warden\" is not one of the tree's actors"}},
        {R"({"actors": ["Nyx"], "start": "a", "nodes": [{"id": "a", "type": "ScriptedAction"}]})",
         {"graphs/flow.dialogue", nullptr, "nodes[0].type", "is not a dialogue node"}},
    };
    for (const auto& [text, broken] : files) {
        // Adds the row's file name to a failure message, as all rows share the same checks.
        SCOPED_TRACE(broken.path);
        // FromText gets the text directly, but the file is written as well, so that the tree in
        // loop.bt finds something under its own path when it refers to itself.
        Write(broken.path, text);
        const std::string path = broken.path;
        try {
            // Anything that is neither a tree nor a state machine is loaded as a dialogue, so a
            // row for a new kind of graph needs its own branch here.
            if (path.ends_with(".bt"))
                GraphAsset::FromText<BehaviourTreeAsset>(path, text);
            else if (path.ends_with(".fsm"))
                GraphAsset::FromText<StateMachineAsset>(path, text);
            else
                GraphAsset::FromText<DialogueTreeAsset>(path, text);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining rows are still tried.
            ADD_FAILURE() << "loaded";
        } catch (const ContentException& e) {
            EXPECT_EQ(e.file(), broken.path);
            EXPECT_EQ(e.jsonPath(), broken.jsonPath);
            EXPECT_NE(e.reason().find(broken.reason), std::string::npos) << e.what();
        }
    }
}

// Two ways for a scene to fail through its graph: the graph is broken in itself, or the graph is
// sound but the owner in the scene gives one of its variables another type.
TEST_F(GraphFilesTest, ABrokenGraphFailsTheSceneThatUsesItAndTheOwnersVariablesMustAgree) {
    Write("graphs/guard.fsm",
          R"({"start": "Patrol", "states": [{"name": "Patrol", "actions": [{"type": "Walk"}]}]})");
    // The scene's own JSON is sound here; what is wrong is the task class "Walk" inside the graph
    // it names.
    SceneManager::AddSceneToBuild("Broken", R"({"objects": [{"name": "Guard", "components": [
        {"type": "FsmOwner", "fields": {"Graph": {"asset": "graphs/guard.fsm"}}}]}]})");
    try {
        SceneManager::LoadSceneImmediate("Broken");
        ADD_FAILURE() << "loaded";
    } catch (const ContentException& e) {
        // The error names the graph file and a path inside it, not the scene that was being
        // loaded, because that is where the mistake has to be corrected.
        EXPECT_EQ(e.file(), "graphs/guard.fsm");
        EXPECT_EQ(e.jsonPath(), "states[0].actions[0].type");
    }
    // The failed load must leave no owner behind, not even one without a graph.
    EXPECT_EQ(Object::FindObjectOfType<FsmOwner>(), nullptr);

    Write("graphs/count.bt", R"({"blackboard": [{"name": "n", "type": "int"}], "root": "a", "nodes": [
        {"id": "a", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Counter": {"bind": "n"}}}}]})");
    // The graph declares n as an int and the scene sets it as a float, so the two disagree
    // although each is well formed.
    SceneManager::AddSceneToBuild("Disagrees", R"({"objects": [{"name": "Guard", "components": [
        {"type": "BehaviourTreeOwner", "fields": {"Graph": {"asset": "graphs/count.bt"},
         "Variables": {"variables": [{"name": "n", "type": "float", "value": 1.5}]}}}]}]})");
    try {
        SceneManager::LoadSceneImmediate("Disagrees");
        ADD_FAILURE() << "loaded";
    } catch (const ContentException& e) {
        // This time the path leads into the scene, to the owner's Variables field, since the graph
        // itself would load.
        EXPECT_EQ(e.jsonPath(), "objects[0].components[0].fields.Variables");
        // The reason gives the scene's type first and the graph's after it.
        EXPECT_NE(e.reason().find("\"n\" holds float here but int"), std::string::npos) << e.what();
    }
}

// The good counterpart of the cases above: the same kind of graph and owner, loaded through a
// scene, with agreeing types.
TEST_F(GraphFilesTest, ASceneWithAGoodGraphStartsItsOwnerWithTheScenesValues) {
    Write("graphs/count.bt",
          R"({"blackboard": [{"name": "n", "type": "int", "value": 1}], "root": "a", "nodes": [
        {"id": "a", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Counter": {"bind": "n"}}}}]})");
    // The scene gives n the value 10 over the graph's default of 1, and the final count tells
    // which of them was used.
    SceneManager::AddSceneToBuild("Good", R"({"objects": [{"name": "Guard", "components": [
        {"type": "BehaviourTreeOwner", "fields": {"Graph": {"asset": "graphs/count.bt"},
         "Variables": {"variables": [{"name": "n", "type": "int", "value": 10}]}}}]}]})");
    SceneManager::LoadSceneImmediate("Good");
    auto* owner = Object::FindObjectOfType<BehaviourTreeOwner>();
    // An assertion that ends the test, because the lines below use the pointer.
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->isRunning());
    // The name comes from the asset path with the folder and the extension left off:
    // "graphs/count.bt" gives "count".
    EXPECT_EQ(owner->graphName(), "count");
    Step(2);
    // Each step runs the action once and it adds one to the bound variable: 10, 11, 12. Starting
    // from the graph's own value would have given 3.
    EXPECT_EQ(owner->blackboard().GetValue<int>("n"), 12);
}

} // namespace
