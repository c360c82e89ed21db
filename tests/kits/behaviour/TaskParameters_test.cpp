// Parameters bound to one variable share it; unbound ones keep their own value.
#include "BehaviourFixture.h"

using namespace engine;
using namespace behaviour;
using gloamwick::testing::BehaviourTest;
using gloamwick::testing::Tree;

namespace {

// Checks how task parameters reach blackboard variables. Some tests load a behaviour tree from
// JSON text, step the world and read back the owner's blackboard and its tasks; the others bind
// BBParameter objects by hand to a local Blackboard. In the tree tests a ScriptedAction adds one
// to its Counter on a run, so the final number tells how many writes reached the variable.
class TaskParametersTest : public BehaviourTest {};

TEST_F(TaskParametersTest, TwoTasksBoundToOneVariableSeeEachOthersWritesInTheSameTick) {
    // The sequence runs its children in order within one step: n goes from 0 to 1 in "first" and
    // to 2 in "second". Private copies would never bring n to 2.
    auto* owner = Own<BehaviourTreeOwner>("graphs/shared.bt", Tree(R"([
        {"id": "root", "type": "Sequence", "children": ["first", "second", "own", "default"]},
        {"id": "first", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Counter": {"bind": "n"}}}},
        {"id": "second", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Counter": {"bind": "n"}}}},
        {"id": "own", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Counter": {"value": 5}}}},
        {"id": "default", "type": "Action", "task": {"type": "ScriptedAction"}}
    ])",
                                                                   false));
    Step();
    // The second task counted on from the first one's write; the unbound one only on its own value.
    EXPECT_EQ(owner->blackboard().GetValue<int>("n"), 2);
    // The root holds no task, so the task indices run 0 "first", 1 "second", 2 "own" and 3
    // "default".
    auto* own = dynamic_cast<gloamwick::testing::ScriptedAction*>(owner->graph()->tasks()[2]);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Counter.value(), 6);
    EXPECT_FALSE(own->Counter.isBound());
    // A parameter content does not mention keeps the task's constructor default.
    EXPECT_EQ(static_cast<gloamwick::testing::ScriptedAction*>(owner->graph()->tasks()[3])->Counter.value(),
              8);
}

TEST_F(TaskParametersTest, TheOwnersContentSetsTheVariablesTheFileDeclares) {
    Write("graphs/count.bt", Tree(R"([
        {"id": "root", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Counter": {"bind": "n"}}}}
    ])",
                                  false));
    GameObject* go = Make("Guard");
    // Kept inactive while the owner is added and filled in, so the graph and n = 40 are in place
    // before it comes alive.
    go->SetActive(false);
    auto* owner = go->AddComponent<BehaviourTreeOwner>();
    owner->Graph = Resources::Load<BehaviourTreeAsset>("graphs/count.bt");
    owner->Variables.SetValue<int>("n", 40);
    go->SetActive(true);
    Step();
    EXPECT_EQ(owner->blackboard().GetValue<int>("n"), 41);
    // The file's declared default fills in what the owner leaves out.
    EXPECT_EQ(owner->blackboard().GetValue<bool>("flag"), false);
}

TEST_F(TaskParametersTest, ACopyOfAnOwnerHasItsOwnGraphAndBlackboard) {
    auto* owner = Own<BehaviourTreeOwner>("graphs/copy.bt", Tree(R"([
        {"id": "root", "type": "Action", "task": {"type": "ScriptedAction", "fields": {"Counter": {"bind": "n"}}}}])"));
    owner->blackboard().SetValue<int>("n", 100);
    auto* copy = Object::Instantiate(owner);
    EXPECT_EQ(copy->blackboard().GetValue<int>("n"), 100);
    Step(2);
    // Two steps give each graph two runs, 100 + 2. On a shared blackboard the four runs would end
    // at 104.
    EXPECT_EQ(owner->blackboard().GetValue<int>("n"), 102);
    EXPECT_EQ(copy->blackboard().GetValue<int>("n"), 102);
    EXPECT_NE(copy->graph(), owner->graph());
    EXPECT_NE(copy->graph()->tasks()[0], owner->graph()->tasks()[0]);
}

TEST_F(TaskParametersTest, ChangeCallbacksSeeRealChangesOnly) {
    Blackboard board;
    auto& n = board.SetValue<int>("n", 1);
    std::vector<int> seen;
    // Added after n already holds 1, so that first value is not recorded. The cast relies on n
    // being an int variable.
    n.AddChangedListener([&](Variable& v) { seen.push_back(static_cast<VariableOf<int>&>(v).value()); });
    BBParameter<int> p;
    p.SetName("n");
    p.Bind(board);
    p = 1; // the same value: no call
    p = 2;
    // A write made on the board itself reaches the listener just as one through the parameter
    // does.
    board.SetValue<int>("n", 3);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

TEST_F(TaskParametersTest, BindingsReachObjectsGlobalsAndFailByName) {
    Blackboard board;
    GameObject* go = Make("Waypoint");
    board.SetValue<Ref<GameObject>>("target", go);
    // A parameter of the base type may bind to a variable holding a derived type.
    BBParameter<Ref<Object>> any;
    any.SetName("target");
    any.Bind(board);
    EXPECT_EQ(any.value().get(), go);
    EXPECT_FALSE(any.isNull());

    GlobalBlackboard::Global().SetValue<float>("alarm", 0.5f);
    BBParameter<float> alarm;
    // The "Global/" prefix sends the lookup to the global blackboard, although the local board is
    // what Bind receives.
    alarm.SetName("Global/alarm");
    alarm.Bind(board);
    alarm = 2.0f;
    EXPECT_EQ(GlobalBlackboard::Global().GetValue<float>("alarm"), 2.0f);

    BBParameter<int> wrong;
    // This variable exists but holds an object, not an int; the later name does not exist at all.
    // Both fail in Bind, before any value is read.
    wrong.SetName("target");
    EXPECT_THROW(wrong.Bind(board), std::invalid_argument);
    wrong.SetName("missing");
    EXPECT_THROW(wrong.Bind(board), std::invalid_argument);
    EXPECT_THROW(board.GetValue<float>("target"), std::bad_cast);
}

} // namespace
