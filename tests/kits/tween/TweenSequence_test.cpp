// Sequences: appended, joined and inserted tweens reach their end values at their times, intervals
// and callbacks sit on the timeline, and the sequence owns what it holds.
#include "tests/support/TestWorld.h"

#include "engine/Time.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Shortcuts.h"

#include <string>
#include <vector>

namespace tweenkit {
namespace {

// Builds small timelines on the fixture's floats, steps the engine's clock in tenths of a second
// and compares the floats with values worked out by hand. Each child tween comes from Of and
// writes one float. Once a child is handed to a sequence, time, loops, update settings and kills
// reach it through the sequence's handle.
class TweenSequenceTest : public gloamwick::testing::TestWorld {
  protected:
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // The lambdas hold v by reference, so the float must outlive the tween; fixture members do.
    // The linear ease makes the expected values plain fractions: half of a one second tween to 1
    // gives 0.5.
    Tween Of(float& v, float end, float duration) {
        Tween t = DOTween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
        t.SetEase(Ease::Linear);
        return t;
    }
    void Tenths(int n) { Step(n, 0.1); }
};

TEST_F(TweenSequenceTest, ChildrenReachTheirEndsAtTheirTimes) {
    std::vector<std::string> calls;
    Sequence s = DOTween::Sequence();
    s.Append(Of(a, 1.0f, 1.0f));                                                    // 0 .. 1
    s.Join(Of(b, 1.0f, 0.5f));                                                      // 0 .. 0.5
    s.AppendInterval(0.5f);                                                         // 1 .. 1.5
    s.Append(Of(c, 2.0f, 0.5f).OnComplete([&] { calls.push_back("last child"); })); // 1.5 .. 2
    // The delay counts from the inserted position: 0.2 + 0.5 = 0.7. Overlapping b's first tween
    // would leave two children writing the same float.
    s.Insert(0.2f, Of(b, 5.0f, 0.1f).SetDelay(0.5f)); // 0.7 .. 0.8, after b's first tween
    s.InsertCallback(1.2f, [&] { calls.push_back("callback"); });
    s.OnComplete([&] { calls.push_back("complete"); });
    // Only the appended parts add up here, 1 + 0.5 + 0.5; the joined and inserted ones end earlier
    // and do not lengthen the timeline.
    EXPECT_NEAR(s.Duration(), 2.0f, 1e-5f);

    Tenths(5);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 1.0f, 1e-4f);
    EXPECT_EQ(c, 0.0f);
    Tenths(3);
    EXPECT_NEAR(b, 5.0f, 1e-4f);
    Tenths(2);
    EXPECT_NEAR(a, 1.0f, 1e-4f);
    EXPECT_TRUE(calls.empty());
    Tenths(3);
    EXPECT_EQ(calls, std::vector<std::string>{"callback"});
    EXPECT_EQ(c, 0.0f); // still in the interval
    Tenths(7);
    EXPECT_NEAR(c, 2.0f, 1e-4f);
    // The last child and the sequence both end at 2.0 s, and the child's callback has to come
    // first.
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "last child", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, AYoyoSequencePlaysItsChildrenBack) {
    Sequence s = DOTween::Sequence();
    // The loops are set on the sequence, which Append returns. At 1.3 s the second pass is 0.3 s
    // into its way back, so a is 1 - 0.3 = 0.7.
    s.Append(Of(a, 1.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    Tenths(13);
    EXPECT_NEAR(a, 0.7f, 1e-4f);
    Tenths(10);
    EXPECT_NEAR(a, 0.0f, 1e-4f);
}

TEST_F(TweenSequenceTest, RestartLoopsRunTheCallbacksEveryPass) {
    int calls = 0;
    Sequence s = DOTween::Sequence();
    // The callback sits at time 0 of a 0.3 s pass. Three passes end at 0.9 s, so ten tenths run
    // past the end and would also show a fourth call.
    s.AppendCallback([&] { ++calls; }).AppendInterval(0.3f).SetLoops(3);
    Tenths(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenSequenceTest, TheSequenceOwnsItsChildren) {
    Tween child = Of(a, 1.0f, 1.0f);
    Sequence s = DOTween::Sequence();
    s.Append(child);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 1); // the child no longer counts on its own
    child.Kill();                               // and is not killed on its own
    Tenths(2);
    // The child's own Kill was ignored: a went on to 0.2 with the sequence.
    EXPECT_NEAR(a, 0.2f, 1e-4f);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    Tenths(2);
    EXPECT_NEAR(a, 0.2f, 1e-4f);
}

TEST_F(TweenSequenceTest, ALateIndependentSequenceRunsWhilePaused) {
    engine::GameObject* camera = Make("camera");
    Sequence s = DOTween::Sequence();
    s.Append(DOMove(camera->transform(), {4, 0, 0}, 0.4f).SetEase(Ease::Linear));
    s.Join(DOScale(camera->transform(), 2.0f, 0.2f).SetEase(Ease::Linear));
    // Set on the sequence after its children were added, and it holds for both of them.
    s.SetUpdate(UpdateType::Late, true);
    engine::Time::SetTimeScale(0.0f);
    Tenths(1); // moves to the late list
    Tenths(2);
    EXPECT_NEAR(camera->transform()->localScale().x, 2.0f, 1e-4f);
    // The step that changes lists counts in full: 0.3 s of 0.4 s towards 4 gives 3. The scale
    // tween was done at 0.2 s and stays at 2.
    EXPECT_NEAR(camera->transform()->position().x, 3.0f, 1e-4f);
}

TEST_F(TweenSequenceTest, KillWithCompleteRunsTheRestOfTheTimeline) {
    int calls = 0;
    Sequence s = DOTween::Sequence();
    s.Append(Of(a, 1.0f, 1.0f)).AppendCallback([&] { ++calls; }).Append(Of(b, 3.0f, 1.0f));
    Tenths(2);
    // At 0.2 s neither the callback at 1 s nor b's tween has begun. Completing still has to pass
    // through both, and the floats land exactly on their ends.
    s.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 3.0f);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace tweenkit
