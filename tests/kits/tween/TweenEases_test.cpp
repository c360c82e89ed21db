// The eases at fixed points against their formulas, and the numbers content uses for them.
#include "kits/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace tweenkit {
namespace {

// One sample point of a curve. Rows that leave out the last value are evaluated with the default
// overshoot.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
    float overshoot = kDefaultOvershoot; // the Elastic eases' amplitude
};

constexpr float kPi = 3.14159265358979f;

TEST(TweenEases, FollowTheirFormulas) {
    // The Back rows compute their expected values with this number but are evaluated with
    // kDefaultOvershoot, so the two have to agree.
    const float s = 1.70158f;
    // The in-out eases are sampled on the side of 0.5 that their formula describes: InOutQuad
    // gives 2 * 0.25 * 0.25 = 0.125 at 0.25, and its mirror 1 - 0.125 = 0.875 at 0.75. OutBounce
    // is sampled on two arcs: 0.2 lies on the first, and 0.5 on the second, where it gives
    // 0.765625. InBounce at 0.8 is one minus OutBounce at 0.2, and InOutBounce at 0.25 is half of
    // 1 - 0.765625.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * kPi)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * kPi)},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * kPi))},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f}, // the default ease
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 1.0f - 8.0f * 0.25f * 0.25f * 0.25f * 0.25f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 16.0f * std::pow(0.25f, 5.0f)},
        {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
        {Ease::OutExpo, 0.5f, 1.0f - std::pow(2.0f, -5.0f)},
        {Ease::InOutExpo, 0.25f, 0.5f * std::pow(2.0f, -5.0f)},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, 0.5f * (1.0f - std::sqrt(0.75f))},
        {Ease::OutElastic, 0.25f,
         std::pow(2.0f, -2.5f) * std::sin((0.25f - 0.075f) * 2.0f * kPi / 0.3f) + 1.0f, 1.0f},
        {Ease::InElastic, 0.75f, -std::pow(2.0f, -2.5f) * std::sin((-0.25f - 0.075f) * 2.0f * kPi / 0.3f),
         1.0f},
        {Ease::InBack, 0.5f, 0.25f * ((s + 1.0f) * 0.5f - s)},
        {Ease::OutBack, 0.5f, 0.25f * ((s + 1.0f) * -0.5f + s) + 1.0f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.2f * 0.2f},
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::InBounce, 0.8f, 1.0f - 7.5625f * 0.2f * 0.2f},
        {Ease::InOutBounce, 0.25f,
         0.5f * (1.0f - (7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f))},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.overshoot), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(TweenEases, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the values running without gaps from 0 to
    // InOutBounce. An ease added after InOutBounce would not be covered until the bound is moved.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // The ends are compared exactly, so a tween that finishes lands on its target without a
        // rounding error.
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
        // A point just before the end must already be close to one. This catches a curve that is
        // forced to 1 at the end but jumps there from somewhere else.
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.999f), 1.0f, 0.05f) << e;
    }
}

TEST(TweenEases, OvershootShapesTheBackEases) {
    // With t * t * ((s + 1) * t - s), an overshoot of 3 gives -0.088 at 0.2 and an overshoot of 1
    // gives -0.024: the larger value pulls further below zero.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f, 3.0f), Evaluate(Ease::InBack, 0.2f, 1.0f));
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f); // no overshoot: a cubic
}

// Content refers to eases by number, so reordering the enum would change the meaning of existing
// content. These samples pin several of the numbers.
TEST(TweenEases, ContentNumbersNameTheEases) {
    EXPECT_EQ(EaseFromInt(21), Ease::OutCirc);
    EXPECT_EQ(EaseFromInt(17), Ease::InExpo);
    EXPECT_EQ(EaseFromInt(1), Ease::Linear);
    EXPECT_EQ(EaseFromInt(0), Ease::Unset);
    try {
        // The result is ignored because the call is expected to throw. The message must contain
        // the number, so that the bad value can be found in the content.
        EaseFromInt(40);
        FAIL() << "an unknown ease was taken";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("40"), std::string::npos);
    }
    // Negative numbers need their own check, as a test against the upper bound alone would let
    // them through.
    EXPECT_THROW(EaseFromInt(-1), std::out_of_range);
}

} // namespace
} // namespace tweenkit
