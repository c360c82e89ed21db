// The small components between engine animators and the game: timed animations, movement
// parameters, state time-outs and the collectible markers.
#include "tests/support/TestWorld.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"
#include "game/gameplay/level/AnimatorParams.h"
#include "game/gameplay/level/CollectibleDisplay.h"
#include "game/gameplay/level/CollectibleStateHook.h"
#include "game/gameplay/level/CounterStateHook.h"
#include "game/gameplay/level/StateTimeout.h"
#include "game/gameplay/level/TimedAnimation.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"

using namespace gloamwick;
using engine::AnimatorConditionMode;
using engine::AnimatorControllerParameterType;

namespace {

// Supplies a factory for each state behaviour, from which the shared test controller is put
// together, and tries the small animator components against it. A test calls a component or sets a
// parameter, steps the world where the state machine has to move, and reads the result back from
// the animator. The controller runs from "Idle" over the looping "Count" to "Done", and each
// animator is given one built afresh.
template <class T> std::function<std::unique_ptr<engine::StateMachineBehaviour>()> Make() {
    return [] { return std::make_unique<T>(); };
}

// Every parameter the helpers use; "Idle" (with a time-out) goes to the marker's looping "Count"
// state on the start trigger, which counts a pass per second and ends on 99.
std::shared_ptr<engine::AnimatorController> Controller() {
    using T = AnimatorControllerParameterType;
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* f : {"X", "Y", "Moving", "Timer"})
        c->AddParameter({f, 0, T::Float});
    // The flag starts out true, so the time-out's clearing of it shows as a change.
    c->AddParameter({"Active", 0, T::Bool, 0, 0, true});
    c->AddParameter({"Start", 0, T::Trigger});
    c->AddParameter({"Counter", 0, T::Int});
    // The one-second length sets the pace of the counting state: its exit time comes round once
    // per second.
    auto second = std::make_shared<engine::AnimationClip>();
    second->SetLength(1.0f);
    engine::AnimatorControllerLayer layer{"Base Layer"};
    engine::AnimatorState idle{"Idle"};
    idle.behaviours.push_back(Make<StateTimeout>());
    engine::AnimatorStateTransition start;
    start.destination = "Count";
    start.conditions = {{AnimatorConditionMode::If, "Start"}};
    idle.transitions.push_back(start);
    engine::AnimatorState count{"Count", second};
    count.behaviours.push_back(Make<CounterStateHook>());
    count.behaviours.push_back(Make<CollectibleStateHook>());
    // Re-enters the same state at the end of a pass, but only below 99, so it never competes with
    // the transition to "Done".
    engine::AnimatorStateTransition again;
    again.destination = "Count";
    again.hasExitTime = true;
    again.conditions = {{AnimatorConditionMode::Less, "Counter", 99}};
    count.transitions.push_back(again);
    // Has no exit time, so the sequence leaves as soon as the counter stands at 99 and does not
    // wait for the pass to end.
    engine::AnimatorStateTransition done;
    done.destination = "Done";
    done.conditions = {{AnimatorConditionMode::Equals, "Counter", 99}};
    count.transitions.push_back(done);
    // The states are copied in here; a transition or behaviour added to idle or count after this
    // line would not reach the layer.
    layer.states = {idle, count, engine::AnimatorState{"Done"}};
    c->AddLayer(layer);
    c->Build();
    return c;
}

class AnimatorHelpersTest : public gloamwick::testing::TestWorld {
  protected:
    AnimatorHelpersTest() {
        marker = Make("marker");
        animator = marker->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(Controller());
    }
    engine::GameObject* marker = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorHelpersTest, TimedAnimationsLastTheTimeTheyAreGiven) {
    auto* timed = marker->AddComponent<TimedAnimation>();
    // The speed is one over the seconds asked for: 4 s gives 0.25 and 0.5 s gives 2. Zero and
    // negative times have no usable inverse and leave the speed at 1.
    for (const auto& [seconds, speed] : {std::pair{0.0f, 1.0f}, {-2.0f, 1.0f}, {4.0f, 0.25f}, {0.5f, 2.0f}}) {
        // No step runs between the passes, so the trigger from the previous one would still be set
        // and would satisfy the check below.
        animator->ResetTrigger("Start");
        timed->Play(seconds);
        EXPECT_FLOAT_EQ(animator->speed(), speed) << seconds << " s";
        EXPECT_TRUE(animator->GetBool("Start"));
    }
}

TEST_F(AnimatorHelpersTest, MovementParametersFlipTheSkeletonOnlyWhenXChanges) {
    auto data = std::make_shared<skeleton::SkeletonData>();
    auto* s = marker->AddComponent<skeleton::SkeletonAnimation>();
    s->SetSkeletonDataAsset(data);
    s->Initialize(false);
    auto* params = marker->AddComponent<AnimatorParams>();
    // The x value is stored even though nothing flips, which is why the same -1 further down
    // counts as unchanged.
    params->SetMove(-1, 0.5f); // flips only with FlipWithX
    EXPECT_FALSE(s->skeleton()->FlipX());
    EXPECT_FLOAT_EQ(animator->GetFloat("Y"), 0.5f);
    params->FlipWithX = true;
    params->SetMove(-1, 0); // x did not change
    EXPECT_FALSE(s->skeleton()->FlipX());
    params->SetMove(-2, 0);
    EXPECT_TRUE(s->skeleton()->FlipX());
    // Turned back by hand, so that a component that flipped on every call, and not just on a
    // change of x, would give itself away.
    s->skeleton()->SetFlipX(false);
    params->SetMove(-2, 1); // the same x again: left alone
    EXPECT_FALSE(s->skeleton()->FlipX());
    // Here x does change, from -2 to 0, but zero is not a leftward move and leaves the skeleton
    // unflipped.
    params->SetMove(0, 1);
    EXPECT_FALSE(s->skeleton()->FlipX());
    params->SetMoving(true);
    EXPECT_TRUE(params->IsMoving());
    params->SetMoving(false);
    EXPECT_FALSE(params->IsMoving());
}

TEST_F(AnimatorHelpersTest, AStateTimeoutRunsOnlyWhileItsTimerIsStartedAndClearsTheFlagAfterThreeSeconds) {
    animator->SetFloat("Timer", -1.0f);
    // Four seconds, longer than the time-out itself, so a timer that ran in spite of its -1 would
    // have cleared the flag.
    Step(240); // stopped: nothing happens
    EXPECT_TRUE(animator->GetBool("Active"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Timer"), -1.0f);
    // Any negative value used above meant stopped; zero sets the timer going from the start.
    animator->SetFloat("Timer", 0.0f);
    Step(180); // 3 s: not yet past the time-out
    EXPECT_TRUE(animator->GetBool("Active"));
    // The tolerance covers the rounding that builds up over 180 added frame times.
    EXPECT_NEAR(animator->GetFloat("Timer"), 3.0f, 1e-4f);
    // The limit has to be exceeded and not just reached, so it takes one more frame. The timer
    // then returns to -1, which stops it until it is started again.
    Step();
    EXPECT_FALSE(animator->GetBool("Active"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Timer"), -1.0f);
    EXPECT_FLOAT_EQ(animator->GetBehaviour<StateTimeout>()->Elapsed, -1.0f);
}

TEST_F(AnimatorHelpersTest, ACollectedMarkerPlaysOnceForTheRunAndEndsItsSequence) {
    auto* manager = Make("persistent");
    manager->AddComponent<GameManager>();
    auto* palette = manager->AddComponent<ColorPalette>();
    auto* display = marker->AddComponent<CollectibleDisplay>();
    // Lets the new components start before Collect makes use of them.
    Step();
    display->Collect(1);
    EXPECT_TRUE(display->Shown);
    EXPECT_TRUE(palette->ShownOnce[1]);
    Step(2); // into the counting state: one pass counted, then the hook ends it
    // A single pass cannot count up to 99; the hook writes that number to close the loop and open
    // the way to "Done".
    EXPECT_EQ(animator->GetInteger("Counter"), 99);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Done"));

    // Another visit of the scene: the item stays collected, the marker does not play again.
    auto* again = Make("marker again");
    auto* otherAnimator = again->AddComponent<engine::Animator>();
    otherAnimator->SetRuntimeAnimatorController(Controller());
    auto* otherDisplay = again->AddComponent<CollectibleDisplay>();
    Step();
    otherDisplay->Collect(1);
    EXPECT_FALSE(otherDisplay->Shown);
    EXPECT_FALSE(otherAnimator->GetBool("Start"));
    EXPECT_THROW(otherDisplay->Collect(3), std::out_of_range);
}

} // namespace
