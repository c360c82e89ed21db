/*
 * Shapes a tween's linear progress into eased progress. EaseFromInt checks a number and casts it
 * to an Ease, and Evaluate picks the formula for that Ease and applies it to t. The bounce and
 * elastic curves share helpers; the others are written out in the switch. No state is kept between
 * calls, so a result depends on the arguments alone.
 */
#include "kits/tween/Ease.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tweenkit {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The shared part of the Elastic eases: amplitude below 1 is lifted to 1, which keeps the curve
// reaching its end value.
struct Elastic {
    float a;
    float p;
    float s;
    Elastic(float amplitude, float period) : a(amplitude < 1.0f ? 1.0f : amplitude), p(period) {
        // The shift makes Wave(0) equal a * sin(-asin(1 / a)) = -1, which the elastic formulas
        // need to meet their end values. An amplitude below 1 would leave asin's domain, and p
        // must not be zero because Wave divides by it.
        s = p / kTwoPi * std::asin(1.0f / a);
    }
    float Wave(float t) const { return a * std::sin((t - s) * kTwoPi / p); }
};

} // namespace

Ease EaseFromInt(int value) {
    // InOutBounce must stay the highest enumerator, as it is the upper bound here. 0 passes and
    // gives Unset.
    if (value < 0 || value > static_cast<int>(Ease::InOutBounce))
        throw std::out_of_range("unknown tween ease " + std::to_string(value) + " (0 to 31)");
    return static_cast<Ease>(value);
}

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // The ends are returned exactly because some formulas miss them: InExpo at t = 0 would give
    // 2^-10, about 0.001.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = overshoot;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::Unset:
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        const float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        const float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        const float u = t - 1.0f;
        return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16.0f * t * t * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                        : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
        const float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic: {
        const Elastic e(overshoot, period > 0.0f ? period : 0.3f);
        const float u = t - 1.0f;
        return -std::pow(2.0f, 10.0f * u) * e.Wave(u);
    }
    case Ease::OutElastic: {
        const Elastic e(overshoot, period > 0.0f ? period : 0.3f);
        return std::pow(2.0f, -10.0f * t) * e.Wave(t) + 1.0f;
    }
    case Ease::InOutElastic: {
        const Elastic e(overshoot, period > 0.0f ? period : 0.45f);
        // u runs from -1 to 1, and both halves give 0.5 at u = 0, where Wave is -1, so the curve
        // has no jump in the middle.
        const float u = 2.0f * t - 1.0f;
        if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * e.Wave(u);
        return 0.5f * std::pow(2.0f, -10.0f * u) * e.Wave(u) + 1.0f;
    }
    case Ease::InBack:
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        // Each half is drawn at half height, which would also halve the overshoot, so s is
        // enlarged first. The halves still meet at 0.5 whatever k is.
        const float k = s * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * u * u * ((k + 1.0f) * u - k);
        }
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half is a bounce at double speed and half height: t = 0.25 gives 0.5 * (1 -
        // OutBounce(0.5)) = 0.5 * (1 - 0.765625), about 0.117.
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                        : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is no enumerator, which then moves linearly.
    return t;
}

} // namespace tweenkit
