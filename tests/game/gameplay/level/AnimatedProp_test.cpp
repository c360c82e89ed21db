// A door on a skeleton: one use at a time, toggling between its two states; its blocking collider
// blocks only while it moves, with the guards' grid updated over it every physics step meanwhile and
// once after; the linked entity waits for an unseen player; a knock-down freezes it; and a gate's
// second blocker goes by the gate's state.
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IGraphGate.h"
#include "game/core/IGridObstacle.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/level/AnimatedProp.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/IEnemyManager.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

// Puts a skeleton door through its uses and checks what the rest of the level notices: the
// prompt's closed state, the leaf's collider, the grid updates and the linked entity. Use starts a
// swing and makes the prop busy, and the end of the animation frees it for the next use. The stub
// components below stand in for the grid obstacle, the enemy manager and the gates, so a test can
// set or count what the prop deals with. The last two tests leave the skeleton door aside, one for
// the static gate helper and one for a hatch driven by an animator.
constexpr int kWallsLayer = 8;

// Sits on the leaf beside the collider; its count is the only trace the tests have of a grid
// update.
class UpdateCounter : public engine::MonoBehaviour, public IGridObstacle {
  public:
    void UpdateGraph() override { ++updates; }
    int updates = 0;
};

// Answers the question whether the player is seen with a flag the test sets. It lives on the
// persistent object, so destroying that object removes it too.
class Lookout : public engine::MonoBehaviour, public IEnemyManager {
  public:
    bool IsPlayerSeen() const override { return seen; }
    void RespreadAroundTarget(GameEntity*) override {}
    bool seen = false;
};

// A gate whose state and second blocker are plain fields, so every combination can be set up
// without a real gate.
class StubGate : public engine::MonoBehaviour, public IGraphGate {
  public:
    bool IsGateOpen() const override { return open; }
    engine::Behaviour* GateSecondBlocker() const override { return blocker; }
    bool open = true;
    engine::Behaviour* blocker = nullptr;
};

class AnimatedPropTest : public TestWorld {
  protected:
    AnimatedPropTest() {
        // The layer needs its name before the door is activated: no test assigns BlockingCollider,
        // and the prop is expected to find the leaf's collider through the walls layer.
        engine::ProjectSettings::SetLayerName(kWallsLayer, "Walls");
        persistent = Make("Persistent");
        persistent->AddComponent<GameManager>();
        lookout = persistent->AddComponent<Lookout>();
        auto data = std::make_shared<skeleton::SkeletonData>();
        data->SetName("door");
        data->AddSkin("default");
        data->AddAnimation("shut", 0.1f);
        data->AddAnimation("swing open", 0.5f);
        data->AddAnimation("swing shut", 0.5f);
        door = Make("Door");
        // Kept inactive until the animation names, the leaf and the linked entity are in place,
        // because the prop picks up its surroundings when it comes to life.
        door->SetActive(false);
        animation = door->AddComponent<skeleton::SkeletonAnimation>();
        animation->SetSkeletonDataAsset(data);
        animation->SetAnimationName("shut");
        interactable = door->AddComponent<Interactable>();
        prop = door->AddComponent<AnimatedProp>();
        prop->FirstAnimationName = "swing open";
        prop->SecondAnimationName = "swing shut";
        engine::GameObject* leaf = Make("Leaf", door->transform());
        leaf->SetLayer(kWallsLayer);
        leaf->AddComponent<engine::BoxCollider2D>();
        obstacle = leaf->AddComponent<UpdateCounter>();
        linked = Make("Passage")->AddComponent<GameEntity>();
        prop->LinkedEntity = linked;
        door->SetActive(true);
        // The pose lasts 0.1 s and twelve steps take 0.2 s, so its end is over before a test's
        // first use and cannot be mistaken for the end of a swing.
        Step(12); // the still pose has played to its end
    }
    // Layer names are static settings, so the "Walls" name would leak into later tests without
    // this.
    ~AnimatedPropTest() override { engine::ProjectSettings::Reset(); }
    // Dereferences without a check; the first test asserts that the collider was found.
    engine::Collider2D& Leaf() { return *prop->BlockingCollider; }

    engine::GameObject* persistent = nullptr;
    Lookout* lookout = nullptr;
    engine::GameObject* door = nullptr;
    skeleton::SkeletonAnimation* animation = nullptr;
    Interactable* interactable = nullptr;
    AnimatedProp* prop = nullptr;
    UpdateCounter* obstacle = nullptr;
    GameEntity* linked = nullptr;
};

TEST_F(AnimatedPropTest, AUseSwingsTheDoorOnceBlockingWhileItMoves) {
    ASSERT_NE(prop->BlockingCollider.get(), nullptr) << "the solid collider on the walls layer";
    EXPECT_TRUE(Leaf().isTrigger()) << "standing still it blocks nothing";
    EXPECT_FALSE(linked->IsActive());

    ASSERT_TRUE(prop->Use());
    EXPECT_TRUE(prop->IsBusy());
    EXPECT_TRUE(interactable->IsClosed());
    EXPECT_EQ(prop->CurrentStateName, "swing open");
    EXPECT_FALSE(Leaf().isTrigger());
    EXPECT_FALSE(prop->Use()) << "busy: a second use changes nothing";
    EXPECT_EQ(animation->AnimationName(), "swing open");

    Step(15); // a quarter of a second: the grid follows every physics step
    // The bound follows the physics rate, not the frame rate. With a fixed step of 0.02 s, for
    // example, 0.25 / 0.02 is 12.5, cut to 12, and one less allows for the phase between frames
    // and physics steps, so at least 11 updates.
    EXPECT_GE(obstacle->updates, static_cast<int>(0.25f / engine::Time::fixedDeltaTime()) - 1);
    EXPECT_TRUE(prop->IsBusy());
    // Together with the fifteen steps before, this is forty steps or about 0.67 s, past the end of
    // the 0.5 s swing.
    Step(25);
    EXPECT_FALSE(prop->IsBusy()) << "re-armed at its end";
    EXPECT_FALSE(interactable->IsClosed());
    EXPECT_TRUE(Leaf().isTrigger());
    const int atEnd = obstacle->updates;
    Step(10);
    // The closing update may already be counted in atEnd or may still be due, hence an upper bound
    // and not an exact number.
    EXPECT_LE(obstacle->updates, atEnd + 1) << "one last update after it let go, then none";

    ASSERT_TRUE(prop->Use());
    EXPECT_EQ(animation->AnimationName(), "swing shut") << "the second state";
}

TEST_F(AnimatedPropTest, AStateWithoutAnimationKeepsThePoseButStillMakesItBusy) {
    prop->FirstAnimationName.clear();
    ASSERT_TRUE(prop->Use());
    EXPECT_TRUE(prop->IsBusy());
    EXPECT_EQ(animation->AnimationName(), "shut");
    // The state name follows the configured name even when that is empty, while the skeleton goes
    // on showing its old pose.
    EXPECT_EQ(prop->CurrentStateName, "");
}

TEST_F(AnimatedPropTest, TheLoopItReplacesEndingDoesNotReArmIt) {
    animation->state()->SetAnimation(0, "shut", true); // a still pose that loops never ends by itself
    // Use takes the track from the looping pose. If the end of that replaced entry counted as the
    // end of the swing, the prop would be free at once and the collider would let go while the
    // door moves.
    ASSERT_TRUE(prop->Use());
    EXPECT_TRUE(prop->IsBusy());
    EXPECT_FALSE(prop->Use());
    EXPECT_FALSE(Leaf().isTrigger());
}

TEST_F(AnimatedPropTest, TheLinkedEntityWaitsForAnUnseenPlayer) {
    prop->ReleaseEntityOnTrigger = true;
    prop->ReleaseEntityOnEnd = true;
    lookout->seen = true;
    prop->Use();
    // The swing has to finish here, since the release at the end is a second chance that must be
    // refused as well.
    Step(40);
    EXPECT_FALSE(prop->IsBusy());
    EXPECT_FALSE(linked->IsActive()) << "seen at the use and at the end";
    lookout->seen = false;
    prop->Use();
    // No step has run since the second use, so it is the release on trigger that wakes the entity,
    // not the one at the end.
    EXPECT_TRUE(linked->IsActive());
}

TEST_F(AnimatedPropTest, AKnockDownFreezesItForGood) {
    engine::Object::Destroy(persistent); // the game's own answer to a knock-down is not this test's
    prop->Use();
    Step(5);
    GameEvents::RaisePlayerDown();
    // Sixty steps are a full second, twice the length of the swing, so a door that was still
    // running would have re-armed by now.
    Step(60);
    EXPECT_TRUE(prop->IsBusy()) << "frozen midway, never re-armed";
    EXPECT_EQ(prop->CurrentStateName, "swing open");
    EXPECT_FLOAT_EQ(animation->timeScale(), 0.0f);
    engine::Object::Destroy(door);
    Step(1);
    // The event outlives the door: a handler the prop had left registered would now be called on a
    // destroyed object.
    GameEvents::RaisePlayerDown(); // no handler left behind
}

TEST_F(AnimatedPropTest, AGateHidesItsOwnSecondBlockerWhenClosedOtherwiseTheOthers) {
    engine::GameObject* gates = Make("Gates");
    auto* own = gates->AddComponent<engine::BoxCollider2D>();
    auto* others = gates->AddComponent<engine::BoxCollider2D>();
    auto* gate = gates->AddComponent<StubGate>();
    auto* other = gates->AddComponent<StubGate>();
    gate->blocker = own;
    other->blocker = others;
    struct Case {
        bool gateOpen;
        bool withOther;
        bool ownOff, othersOff;
    };
    // The rows read as gate open, other gate given, own blocker off, other's blocker off. A closed
    // gate loses its own blocker, an open one takes away the other gate's, and an open one with no
    // other gate leaves both alone.
    for (const Case c :
         {Case{false, true, true, false}, Case{true, true, false, true}, Case{true, false, false, false}}) {
        // Both are switched on again for each row, or a blocker hidden by an earlier row would
        // count against the next.
        own->SetEnabled(true);
        others->SetEnabled(true);
        gate->open = c.gateOpen;
        AnimatedProp::HideGateBlocker(gate, c.withOther ? other : nullptr);
        EXPECT_EQ(!own->enabled(), c.ownOff) << c.gateOpen << c.withOther;
        EXPECT_EQ(!others->enabled(), c.othersOff) << c.gateOpen << c.withOther;
    }
}

// A hatch on an animator: its states are the animator's states of the two names, reached by the
// triggers of those names.
TEST_F(AnimatedPropTest, OnAnAnimatorTheStatesAreTriggersAndAKnockDownStopsIt) {
    using Mode = engine::AnimatorConditionMode;
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorControllerLayer layer{"Base Layer"};
    engine::AnimatorState shut{AnimatedProp::kSecondState};
    engine::AnimatorState open{AnimatedProp::kFirstState};
    // The parameters carry the same names as the states, so one name serves both to fire the
    // trigger and to recognise the state it leads to.
    for (const char* name : {AnimatedProp::kFirstState, AnimatedProp::kSecondState})
        controller->AddParameter({name, 0, engine::AnimatorControllerParameterType::Trigger});
    engine::AnimatorStateTransition toOpen;
    toOpen.destination = AnimatedProp::kFirstState;
    toOpen.conditions = {{Mode::If, AnimatedProp::kFirstState}};
    shut.transitions.push_back(toOpen);
    engine::AnimatorStateTransition toShut;
    toShut.destination = AnimatedProp::kSecondState;
    toShut.conditions = {{Mode::If, AnimatedProp::kSecondState}};
    open.transitions.push_back(toShut);
    // The states are copied into the layer here, so their transitions have to be complete by now.
    layer.states = {shut, open};
    controller->AddLayer(layer);
    controller->Build();

    engine::GameObject* hatch = Make("Hatch");
    hatch->SetActive(false);
    auto* animator = hatch->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    auto* hatchProp = hatch->AddComponent<AnimatedProp>();
    hatch->SetActive(true);
    Step(1);
    ASSERT_TRUE(hatchProp->HasAnimation());
    ASSERT_TRUE(hatchProp->Use());
    // The trigger only takes effect when the animator updates, so the state is read after stepping
    // and not right after Use.
    Step(2);
    EXPECT_TRUE(hatchProp->IsState(AnimatedProp::kFirstState));
    EXPECT_EQ(hatchProp->CurrentStateName, AnimatedProp::kFirstState);
    EXPECT_TRUE(hatchProp->IsBusy()) << "an animator's end is the content's to tell";
    // Nothing in this controller reports an end, so without this call the prop would stay busy and
    // refuse the second use.
    hatchProp->Rearm();
    ASSERT_TRUE(hatchProp->Use());
    Step(2);
    EXPECT_TRUE(hatchProp->IsState(AnimatedProp::kSecondState));
    engine::Object::Destroy(door); // the skeleton door is not part of this
    engine::Object::Destroy(persistent);
    // Lets the destruction go through first, so that the knock-down reaches the hatch without the
    // game manager answering it.
    Step(1);
    GameEvents::RaisePlayerDown();
    EXPECT_FLOAT_EQ(animator->speed(), 0.0f);
}

} // namespace
} // namespace gloamwick::testing
