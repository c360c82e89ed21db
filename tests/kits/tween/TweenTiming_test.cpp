// Tweens against the engine's clock: loops, yoyo, delay, relative ends, the phase and time scale
// they run on, kills, pauses and the order of their callbacks.
#include "tests/support/TestWorld.h"

#include "engine/MonoBehaviour.h"
#include "engine/Time.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Shortcuts.h"

#include <functional>
#include <string>
#include <vector>

namespace tweenkit {
namespace {

// Runs tweens against the engine's clock, one tenth of a second at a time, and checks the value
// they have reached, the callbacks that ran and the handles that are still active. Most tests
// tween the fixture's one float through Linear, so tweens running together in a test write the
// same value. Time scale, update phase and pauses decide how much of each step a tween gets, and a
// kill or an engine reset ends it early.
constexpr double kTenth = 0.1;

class TweenTimingTest : public gloamwick::testing::TestWorld {
  protected:
    float value = 0.0f;

    // A linear tween of `value` to `end` over one second.
    Tween Linear(float end, float duration = 1.0f) {
        // The lambdas reach `value` through the fixture, which outlives the tweens. The duration
        // is in seconds, unless SetSpeedBased makes it units per second.
        Tween t = DOTween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
        t.SetEase(Ease::Linear);
        return t;
    }
    void Tenths(int n) { Step(n, kTenth); }
};

// One row: the settings of a tween, how many tenths to run and the value expected then. The start
// and the end are not in the row; the loop derives them from `delay` and `relative`.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float delay;
    bool relative;
    int tenths;
    float expected;
};

TEST_F(TweenTimingTest, LoopsDelayAndRelativeEnds) {
    // At 1.2 s a second restart pass is at 0.2 and a second yoyo pass at 1 - 0.2 = 0.8. At 3.3 s
    // the endless yoyo is 0.3 s into its fourth pass, which runs back, so 0.7.
    const LoopCase cases[] = {
        {"halfway", 1, LoopType::Restart, 0.0f, false, 5, 0.5f},
        {"ends at the end", 1, LoopType::Restart, 0.0f, false, 15, 1.0f},
        {"second restart loop", 2, LoopType::Restart, 0.0f, false, 12, 0.2f},
        {"second yoyo loop runs back", 2, LoopType::Yoyo, 0.0f, false, 12, 0.8f},
        {"two yoyo loops end at the start", 2, LoopType::Yoyo, 0.0f, false, 25, 0.0f},
        {"endless yoyo", -1, LoopType::Yoyo, 0.0f, false, 33, 0.7f},
        {"waits out its delay", 1, LoopType::Restart, 0.5f, false, 4, 3.0f},
        {"after the delay", 1, LoopType::Restart, 0.5f, false, 7, 3.2f},
        {"relative end is added", 1, LoopType::Restart, 0.0f, true, 10, 4.0f},
    };
    for (const LoopCase& c : cases) {
        // Drops the tween of the case before; the endless one would otherwise go on writing
        // `value` during the later cases.
        engine::Engine::Reset();
        // Delayed and relative cases start at 3. The delayed ones run to 4, so 0.7 s with a 0.5 s
        // delay gives 3.2; the relative one adds its end of 1 to reach 4.
        value = c.delay > 0.0f ? 3.0f : (c.relative ? 3.0f : 0.0f);
        const float end = c.delay > 0.0f ? 4.0f : 1.0f;
        Linear(end).SetLoops(c.loops, c.type).SetDelay(c.delay).SetRelative(c.relative);
        Tenths(c.tenths);
        EXPECT_NEAR(value, c.expected, 1e-4f) << c.name;
    }
}

TEST_F(TweenTimingTest, ScaledTweensStopAtTimeScaleZeroAndIndependentOnesGoOn) {
    float independent = 0.0f;
    Linear(1.0f);
    DOTween::To([&] { return independent; }, [&](float v) { independent = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    engine::Time::SetTimeScale(0.0f);
    Tenths(5);
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(independent, 0.5f, 1e-4f);
    engine::Time::SetTimeScale(2.0f);
    Tenths(1);
    // One tenth at double scale is 0.2 s of scaled time, while the independent tween gains just
    // 0.1 on its 0.5.
    EXPECT_NEAR(value, 0.2f, 1e-4f);
    EXPECT_NEAR(independent, 0.6f, 1e-4f);
}

// Records the tweened x as its LateUpdate sees it.
class LateReader : public engine::MonoBehaviour {
  public:
    std::vector<float> seen;
    // Sampled once a frame, between the normal and the late tweens, so the reading tells which of
    // them have already moved.
    void LateUpdate() override { seen.push_back(transform()->position().x); }
};

TEST_F(TweenTimingTest, LateTweensMoveAfterLateUpdateAndNormalOnesBefore) {
    engine::GameObject* early = Make("early");
    engine::GameObject* late = Make("late");
    LateReader* earlyReader = early->AddComponent<LateReader>();
    LateReader* lateReader = late->AddComponent<LateReader>();
    DOMoveX(early->transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    DOMoveX(late->transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    Tenths(2);
    // Stops the test if a frame gave no reading, since the lines below index into the list.
    ASSERT_EQ(earlyReader->seen.size(), 2u);
    EXPECT_NEAR(earlyReader->seen[0], 0.1f, 1e-4f);
    // The late tween moves after this reading, so the reader is one step behind: 0, then 0.1,
    // while the object ends at 0.2.
    EXPECT_NEAR(lateReader->seen[0], 0.0f, 1e-4f);
    EXPECT_NEAR(lateReader->seen[1], 0.1f, 1e-4f);
    EXPECT_NEAR(late->transform()->position().x, 0.2f, 1e-4f);
}

TEST_F(TweenTimingTest, FixedTweensStepWithTheFixedSteps) {
    DOTween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed);
    // It joins the fixed steps from the frame after it was made on: five steps of 0.02 s each.
    Step(2, kTenth);
    // The first frame gives it nothing; the second has 0.1 s, which is five fixed steps of 0.02 s.
    EXPECT_NEAR(value, 0.1f, 1e-4f);
    // At scale zero no fixed steps are run, so the tween stands still without being paused.
    engine::Time::SetTimeScale(0.0f);
    Tenths(3);
    EXPECT_NEAR(value, 0.1f, 1e-4f);
}

TEST_F(TweenTimingTest, CallbacksRunInOrder) {
    std::vector<std::string> calls;
    // Makes a callback that records its name. Repeated updates are folded into one entry, because
    // their number depends on the frames; any other name is recorded each time, so a doubled
    // "step" or "kill" would show.
    auto note = [&](const char* what) {
        return [&calls, what] {
            if (calls.empty() || calls.back() != what || std::string(what) != "update")
                calls.emplace_back(what);
        };
    };
    // Two loops of 0.2 s end at 0.4 s, within the five tenths run below.
    Linear(1.0f, 0.2f)
        .SetLoops(2)
        .OnStart(note("start"))
        .OnUpdate(note("update"))
        .OnStepComplete(note("step"))
        .OnComplete(note("complete"))
        .OnKill(note("kill"));
    Tenths(5);
    // The last update comes before the second "step", and a tween that ends by itself runs its
    // kill callback too, after "complete".
    const std::vector<std::string> expected = {"start", "update",   "step", "update",
                                               "step",  "complete", "kill"};
    EXPECT_EQ(calls, expected);
}

TEST_F(TweenTimingTest, KillLeavesTheValueAndKillWithCompleteEndsIt) {
    int completed = 0;
    int killed = 0;
    Tween a = Linear(1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Tenths(3);
    // A plain kill keeps the value at 0.3 and runs OnKill but not OnComplete.
    a.Kill();
    Tenths(3);
    EXPECT_NEAR(value, 0.3f, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(a.IsActive());

    Tween b = Linear(2.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Tenths(1);
    // Only 0.1 s in, completing jumps to the end value and runs both callbacks, OnComplete as well
    // as OnKill.
    b.Kill(true);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 2);
    b.Kill(true); // a dead handle does nothing
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTimingTest, PauseHoldsTheTweenAndPlayGoesOn) {
    Tween t = Linear(1.0f);
    Tenths(2);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Tenths(3);
    EXPECT_NEAR(value, 0.2f, 1e-4f);
    t.Play();
    Tenths(3);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // The three tenths spent paused do not count: 0.2 + 0.3 = 0.5.
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTimingTest, ATweenStartsFromTheValueAtItsStart) {
    Linear(1.0f).SetDelay(0.2f);
    value = 0.5f; // changed after the tween was made, before its delay ended
    Tenths(2);
    // The delay has just run out and no way has been made yet.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Tenths(4);
    EXPECT_NEAR(value, 0.7f, 1e-4f); // 0.4 s of 1 s on the way from 0.5
}

TEST_F(TweenTimingTest, ZeroDurationCompletesAtItsFirstStep) {
    int completed = 0;
    Linear(1.0f, 0.0f).OnComplete([&] { ++completed; });
    Step();
    // There is no fraction of a zero duration to work out; the end value is written exactly.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTimingTest, IdsFindTweensAndStaleHandlesReachNothing) {
    Tween first = Linear(1.0f).SetId("first");
    Linear(1.0f).SetId("second");
    EXPECT_EQ(DOTween::TotalActiveTweens(), 2);
    // Guards the index on the next line against an empty result.
    ASSERT_EQ(DOTween::TweensById("first").size(), 1u);
    EXPECT_EQ(DOTween::TweensById("first")[0], first);
    EXPECT_TRUE(DOTween::IsTweening("second"));
    EXPECT_EQ(DOTween::Kill("first"), 1);
    // A killed tween is no longer found by its id, even before the next step has run.
    EXPECT_EQ(DOTween::Kill("first"), 0);
    Tenths(1); // the killed one goes back to the pool
    Tween reuse = Linear(5.0f).SetId("third");
    first.Kill(true); // the old handle must not reach the slot's new tween
    EXPECT_TRUE(reuse.IsActive());
    EXPECT_EQ(reuse.Id(), "third");
    EXPECT_FALSE(first.IsActive());
    // The tweens with the ids "second" and "third".
    EXPECT_EQ(DOTween::TotalActiveTweens(), 2);
}

TEST_F(TweenTimingTest, SpeedBasedDurationComesFromTheDistance) {
    value = 1.0f;
    // The duration is derived as (5 - 1) / 2 = 2 s, so after one second the value is 1 + 2 = 3.
    Tween t = Linear(5.0f, 2.0f).SetSpeedBased(); // 4 units at 2 per second
    Tenths(10);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    EXPECT_NEAR(t.Duration(), 2.0f, 1e-4f);
}

TEST_F(TweenTimingTest, AnExceptionInACallbackIsLoggedAndStopsOnlyThatTween) {
    Linear(1.0f).OnUpdate([] { throw std::runtime_error("broken tween callback"); });
    float other = 0.0f;
    Tween fine = DOTween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    Tenths(2);
    EXPECT_TRUE(log.Contains("broken tween callback"));
    // The tween whose callback threw is gone after two steps, and the other one remains.
    EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
    EXPECT_TRUE(fine.IsActive());
    // No ease is set on this tween, so the test asks only for progress, not for an exact value.
    EXPECT_GT(other, 0.0f);
}

} // namespace
} // namespace tweenkit

namespace tweenkit {
namespace {

// A wanderer's legs: each completion starts the next tween from inside the tween pass.
TEST_F(TweenTimingTest, ACompletionMayStartTheNextTweenAndKillOthers) {
    int legs = 0;
    // Each tween gets a copy of this function, but the copy refers back to `next` and `legs`, so
    // both have to outlive the tweens. The legs run to 1, 2 and 3; the third completion starts
    // nothing.
    std::function<void()> next = [&] {
        if (++legs < 3) Linear(static_cast<float>(legs + 1), 0.2f).OnComplete(next);
    };
    Linear(1.0f, 0.2f).OnComplete(next);
    Tween victim = Linear(9.0f, 5.0f);
    // Its completion kills another tween while the pass over the tweens is still running, so the
    // pass has to stand both removals and additions.
    Tween killer = Linear(1.0f, 0.1f).OnComplete([&] { victim.Kill(); });
    Tenths(12);
    EXPECT_EQ(legs, 3);
    // The victim and the killer write `value` too, but both are gone after 0.1 s, so the last leg
    // alone decides the end value.
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(killer.IsActive());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTimingTest, AnEngineResetDropsEveryTweenWithoutItsCallbacks) {
    int calls = 0;
    // Both callbacks raise the same counter, so a single check covers completion and kill.
    Tween t = Linear(1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Tenths(1);
    engine::Engine::Reset();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    // Two seconds, well past the tween's one, so a callback that came late would be counted.
    Tenths(20);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace tweenkit
