// The guards' tasks in small graphs on a guard of the grid level.
#include "tests/game/guards/GuardWorld.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/guards/tasks/ConditionTasks.h"
#include "game/guards/tasks/PatrolTasks.h"
#include "kits/behaviour/Blackboard.h"
#include "kits/lights/RadialLight.h"
#include "kits/tween/DOTween.h"

using namespace engine;
using namespace gloamwick;

namespace gloamwick::testing {

// Writes its value into the trace: what the task before it in a sequence chose.
class RecordIntTask : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<int> Value;
    void VisitFields(FieldVisitor& v) override { v.Field("Value", Value); }

  protected:
    void OnExecute() override {
        // The value is read when the task runs, so a binding to a blackboard variable records what
        // the task before it has just written there.
        Trace().push_back(std::to_string(Value.value()));
        EndAction(true);
    }
};
GLOAMWICK_TASK(RecordIntTask, behaviour::ActionTask) {}

// Throws when it runs.
class ThrowingTask : public behaviour::ActionTask {
  protected:
    // It throws before any EndAction, so the task itself never reports a result: the failure has
    // to come from whatever runs it.
    void OnExecute() override { throw std::runtime_error("broken task"); }
};
GLOAMWICK_TASK(ThrowingTask, behaviour::ActionTask) {}

} // namespace gloamwick::testing

namespace {

using gloamwick::testing::Trace;

class GuardTasks : public gloamwick::testing::GuardWorld {
  protected:
    // The trace lives outside the fixture, so entries of an earlier test would otherwise come
    // first in this one.
    GuardTasks() { Trace().clear(); }

    // A tree on a new guard, its blackboard filled by `fill` before it starts.
    behaviour::BehaviourTreeOwner* Tree(const std::string& text,
                                        const std::function<void(behaviour::Blackboard&)>& fill = {},
                                        const std::function<void(GameObject&)>& equip = {}) {
        Write("graphs/Test.bt", text);
        GridPathMover* guard = Guard({0.5f, 0.5f});
        GameObject* go = guard->gameObject();
        // The guard is switched off while the tree is put together, so the owner cannot start
        // before its graph, its variables and the extra components are in place.
        go->SetActive(false);
        auto* owner = go->AddComponent<behaviour::BehaviourTreeOwner>();
        owner->Graph = Resources::Load<behaviour::BehaviourTreeAsset>("graphs/Test.bt");
        // Both callbacks are optional: an empty std::function tests false. The blackboard is
        // filled before the guard is equipped.
        if (fill) fill(owner->Variables);
        if (equip) equip(*go);
        go->SetActive(true);
        return owner;
    }
    // The points lie two units apart on one row: W0 at x = 1.5, W1 at 3.5, W2 at 5.5, all at y =
    // 1.5.
    EntityList Waypoints(int count) {
        EntityList list;
        for (int i = 0; i < count; ++i)
            list.emplace_back(At("W" + std::to_string(i), {1.5f + 2.0f * static_cast<float>(i), 1.5f})
                                  ->AddComponent<GameEntity>());
        return list;
    }
    // Works on a copy and leaves a trace shorter than n as it is, so a missing entry shows up as a
    // difference in the comparison.
    static std::vector<std::string> First(std::size_t n) {
        std::vector<std::string> t = Trace();
        if (t.size() > n) t.resize(n);
        return t;
    }
};

// The pick task writes Index and the note task then records it, once a round. Index starts at 0,
// so the first recorded value is the waypoint after the first. Loop, Waypoints and the rest are
// blackboard variables, so a test can set them without another graph.
constexpr const char* kWaypointTree = R"({
  "blackboard": [{"name": "Waypoints", "type": "List<GameEntity>"}, {"name": "Index", "type": "int", "value": 0},
                 {"name": "Next", "type": "int", "value": 0}, {"name": "Loop", "type": "bool", "value": false},
                 {"name": "Blocked", "type": "bool", "value": false}, {"name": "Target", "type": "GameEntity"},
                 {"name": "Destination", "type": "Vector3"}],
  "root": "walk",
  "nodes": [
    {"id": "walk", "type": "Sequence", "children": ["pick", "note"]},
    {"id": "pick", "type": "Action", "task": {"type": "GetWaypointTask", "fields": {
      "Direct": {"value": true}, "Waypoints": {"bind": "Waypoints"}, "Loop": {"bind": "Loop"},
      "Index": {"bind": "Index"}, "NextIndex": {"bind": "Next"}, "Blocked": {"bind": "Blocked"},
      "Target": {"bind": "Target"}, "Destination": {"bind": "Destination"}}}},
    {"id": "note", "type": "Action", "task": {"type": "RecordIntTask", "fields": {"Value": {"bind": "Index"}}}}
  ]
})";

// With three points and no loop the index turns at the ends: 0 is the start, then 1, 2, back to 1,
// 0, and out again to 1. With the loop, 2 is followed by 0.
TEST_F(GuardTasks, GetWaypointWalksBackAndForthOrRoundTheList) {
    struct Case {
        const char* name;
        int count;
        bool loop;
        std::vector<std::string> indices;
    };
    const Case cases[] = {
        {"three, back and forth", 3, false, {"1", "2", "1", "0", "1"}},
        {"three, looping", 3, true, {"1", "2", "0", "1"}},
        {"two, back and forth", 2, false, {"1", "0", "1", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one trace, so each must start with it empty.
        Trace().clear();
        const EntityList list = Waypoints(c.count);
        behaviour::BehaviourTreeOwner* owner = Tree(kWaypointTree, [&](behaviour::Blackboard& b) {
            b.SetValue<EntityList>("Waypoints", list);
            b.SetValue<bool>("Loop", c.loop);
        });
        // Two steps more than the expected entries leave room for the start of the tree. The tree
        // goes on repeating, so First cuts off whatever came after.
        Step(static_cast<int>(c.indices.size()) + 2);
        EXPECT_EQ(First(c.indices.size()), c.indices);
        // The old guard has to go before the next case, or its repeating tree would add its own
        // indices to the trace.
        Object::Destroy(owner->gameObject());
        Step();
    }
}

TEST_F(GuardTasks, GetWaypointWithEveryWaypointMissingWaitsBlockedInsteadOfLoopingForEver) {
    EntityList list = Waypoints(3);
    behaviour::BehaviourTreeOwner* owner =
        Tree(kWaypointTree, [&](behaviour::Blackboard& b) { b.SetValue<EntityList>("Waypoints", list); });
    // The points are destroyed after the list went onto the blackboard, so the task gets a list
    // that still has three entries, none of them usable. An empty list would be a different case.
    for (const auto& w : list)
        Object::DestroyImmediate(w->gameObject());
    // Returning from here is part of the check: a search that skips missing points without
    // counting its tries would never come back.
    Step(2);
    // Blocked is false in the graph, so only the task can have set it.
    EXPECT_TRUE(owner->blackboard().GetValue<bool>("Blocked"));
    EXPECT_TRUE(GameEntity::IsMissing(owner->blackboard().GetValue<EntityRef>("Target").get()))
        << "a placeholder on the guard's own node";
}

TEST_F(GuardTasks, ATaskThatThrowsFailsSoTheGraphGoesOn) {
    // A selector moves on to its next child only when the one before fails. The note task can
    // therefore record 5 only if the exception was turned into a failure.
    behaviour::BehaviourTreeOwner* owner = Tree(R"({
      "blackboard": [{"name": "n", "type": "int", "value": 5}],
      "root": "pick",
      "nodes": [
        {"id": "pick", "type": "Selector", "children": ["broken", "note"]},
        {"id": "broken", "type": "Action", "task": {"type": "ThrowingTask"}},
        {"id": "note", "type": "Action", "task": {"type": "RecordIntTask", "fields": {"Value": {"bind": "n"}}}}
      ]})");
    Step();
    EXPECT_EQ(First(1), (std::vector<std::string>{"5"}));
    EXPECT_TRUE(log.Contains("broken task")) << "logged as before";
    (void)owner;
}

TEST_F(GuardTasks, CollisionInStayModeHoldsOnlyWhileSomethingOfTheTagTouches) {
    // The condition is used alone, without a graph: the test calls its collision callbacks by
    // hand, and the tag is that of the collider's object.
    CheckCollision2DByTagCondition stay;
    stay.CheckType = CheckCollision2DByTagCondition::Stay;
    GameObject* player = Make("Player");
    player->SetTag("Player");
    auto* collider = player->AddComponent<CircleCollider2D>();
    Collision2D touch(collider, nullptr, Vector2::zero(), {});
    EXPECT_FALSE(stay.Check());
    stay.OnCollisionEnter2D(&touch);
    // A frame passes between the callback and the check, so the result must come from the lasting
    // contact and not from an event of the same frame.
    Step();
    EXPECT_TRUE(stay.Check());
    stay.OnCollisionExit2D(&touch);
    Step();
    EXPECT_FALSE(stay.Check()) << "not true for ever after one touch";
    // Touched remembers that there was a contact even after it ended, so it cannot stand in for
    // the result of Check.
    EXPECT_TRUE(stay.Touched);
}

TEST_F(GuardTasks, SetSizeFovTweensFromTheRestingRadiusSoQuickCallsDoNotDrift) {
    // Without "repeat": false the tree would start the task again by itself, and the test could
    // not tell how many size changes were asked for.
    Write("graphs/Test.bt", R"({"repeat": false,
      "blackboard": [{"name": "on", "type": "bool", "value": true}],
      "root": "grow",
      "nodes": [{"id": "grow", "type": "Action", "task": {"type": "SetSizeFovTask", "fields": {
        "Enabled": {"bind": "on"}, "Delta": {"value": 1.0}, "Duration": {"value": 0.5}}}}]})");
    GridPathMover* guard = Guard({0.5f, 0.5f});
    GameObject* go = guard->gameObject();
    go->SetActive(false);
    auto* light = Make("Cone", go->transform())->AddComponent<lights::RadialLight>();
    // Set before the guard is switched on, so 4 is the resting radius the task starts from.
    light->SetRadius(4.0f);
    auto* tree = go->AddComponent<behaviour::BehaviourTreeOwner>();
    tree->Graph = Resources::Load<behaviour::BehaviourTreeAsset>("graphs/Test.bt");
    go->SetActive(true);
    Step(10);
    tree->RestartBehaviour(); // a second size tween while the first still runs
    Step(60);
    // Both runs aim at 4 + 1 = 5. Had the second run added its delta to a half-grown radius of,
    // say, 4.3, it would have ended at 5.3.
    EXPECT_NEAR(light->radius(), 5.0f, 1e-3f) << "base plus delta, not a radius that keeps growing";
}

std::vector<NoiseInfo> noises;
// A named function, so the same pointer can be given to both add_NoiseMade and remove_NoiseMade.
void NoteNoise(Object*, NoiseInfo noise) {
    noises.push_back(noise);
}

TEST_F(GuardTasks, TheAlarmMovesTheNoisePointAndMakesANoiseOfRadiusThree) {
    // The list outlives a single test, so it is emptied before listening starts.
    noises.clear();
    GameEvents::add_NoiseMade(&NoteNoise);
    GameEntity* point = Make("Noise Point")->AddComponent<GameEntity>();
    Tree(R"({"repeat": false, "blackboard": [], "root": "alarm", "nodes": [
      {"id": "alarm", "type": "Action", "task": {"type": "SoundAlarmTask", "fields": {"Position": {"value": {"x": 4, "y": 3, "z": 0}}}}}]})",
         {}, [&](GameObject& go) { go.AddComponent<GuardController>()->NoisePoint = point; });
    Step();
    // Unhooked before the first ASSERT, which leaves the test when it fails and would keep the
    // listener on for later tests.
    GameEvents::remove_NoiseMade(&NoteNoise);
    ASSERT_EQ(noises.size(), 1u);
    // The graph gives only a position, so the radius comes from the task itself.
    EXPECT_FLOAT_EQ(noises[0].Radius, 3.0f);
    EXPECT_EQ(noises[0].Entity, point);
    EXPECT_EQ(point->transform()->position(), Vector3(4, 3, 0));
}

TEST_F(GuardTasks, ARotationTargetOfMinusNinetyIsReachedAsTwoHundredSeventy) {
    behaviour::BehaviourTreeOwner* owner =
        Tree(R"({"repeat": false, "blackboard": [], "root": "turn", "nodes": [
      {"id": "turn", "type": "Action", "task": {"type": "TweenRotateTask", "fields": {
        "Rotation": {"value": {"x": 0, "y": 0, "z": -90}}, "Duration": {"value": 0.25}}}}]})");
    // The graph asks for −90 and the guard stands at 270, the same direction since −90 + 360 =
    // 270. Comparing the plain numbers would find a full turn still to do.
    owner->transform()->SetEulerAngles({0, 0, 270});
    Step();
    EXPECT_FALSE(owner->isRunning()) << "already there: done at once, no tween";
    // The count covers all tweens, so a 0.25 second turn begun in this step would still show up
    // here.
    EXPECT_EQ(tweenkit::DOTween::TotalActiveTweens(), 0);
}

} // namespace
