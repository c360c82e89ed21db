/*
 * Scalar maths on floats and ints: clamping, blending, angle wrapping, smoothing, rounding and
 * powers of two. The larger functions are built from the small ones, so a change to Repeat or
 * Clamp01 also reaches the angle and blending functions. No state is kept here; the velocity
 * SmoothDamp updates belongs to the caller, who passes it in again on the next step. Float results
 * become ints through SaturateToInt.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace engine {

namespace {

// A float outside the int range cannot be cast safely; the game only ever meets this with garbage
// input, so it gets the nearest representable answer instead of undefined behaviour.
int SaturateToInt(float f) {
    if (std::isnan(f)) return 0;
    // The bound is 2^31, which a float holds exactly; the largest int, one less, has no exact
    // float, hence >=.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

} // namespace

float Mathf::Abs(float f) {
    return std::fabs(f);
}

int Mathf::Abs(int value) {
    if (value == std::numeric_limits<int>::min())
        throw std::overflow_error(fmt::format("Mathf::Abs: {} has no positive int", value));
    return value < 0 ? -value : value;
}

float Mathf::Min(float a, float b) {
    // If either argument is NaN the comparison is false and b is returned, so argument order
    // matters.
    return a < b ? a : b;
}
int Mathf::Min(int a, int b) {
    return a < b ? a : b;
}
float Mathf::Max(float a, float b) {
    return a > b ? a : b;
}
int Mathf::Max(int a, int b) {
    return a > b ? a : b;
}

float Mathf::Min(std::initializer_list<float> values) {
    // Must come before the dereference below, as an empty list has no first element.
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values)
        result = Min(result, v);
    return result;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values)
        result = Min(result, v);
    return result;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values)
        result = Max(result, v);
    return result;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values)
        result = Max(result, v);
    return result;
}

float Mathf::Clamp(float value, float min, float max) {
    // A NaN value fails both tests and is returned unchanged.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    // The test avoids dividing by zero. a may exceed b: from 10 to 0, the value 7.5 gives 0.25.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshoot. A negative maxDelta never passes this test
    // and moves away from the target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, not current + delta, so the result can change by a full turn on
    // arrival: from 350 towards 10, a step of 5 gives 355 and a step of 30 gives 10.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Over half a turn is shorter the other way: from 10 to 350 the 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) {
    // Floor, unlike truncation, wraps negatives upwards: -30 with length 360 gives 330. The clamp
    // catches rounding at the ends.
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One cycle is up and back, so twice the length: t = 4 with length 3 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 is flat at both ends; 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Without this guard the overshoot fix below divides by a zero step and the velocity turns NaN.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps the division below away from zero.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so long steps do not blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is then moved to match, which is why the
    // real one is saved for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // Leftover speed would carry the next step past the target.
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

float Mathf::Sqrt(float f) {
    return std::sqrt(f);
}
float Mathf::Sin(float f) {
    return std::sin(f);
}
float Mathf::Cos(float f) {
    return std::cos(f);
}
float Mathf::Tan(float f) {
    return std::tan(f);
}
float Mathf::Asin(float f) {
    return std::asin(f);
}
float Mathf::Acos(float f) {
    return std::acos(f);
}
float Mathf::Atan(float f) {
    return std::atan(f);
}
float Mathf::Atan2(float y, float x) {
    return std::atan2(y, x);
}
float Mathf::Pow(float f, float p) {
    return std::pow(f, p);
}
float Mathf::Exp(float power) {
    return std::exp(power);
}
float Mathf::Log(float f) {
    return std::log(f);
}
float Mathf::Log(float f, float base) {
    return std::log(f) / std::log(base);
}
float Mathf::Log10(float f) {
    return std::log10(f);
}
float Mathf::Floor(float f) {
    return std::floor(f);
}
float Mathf::Ceil(float f) {
    return std::ceil(f);
}
int Mathf::FloorToInt(float f) {
    return SaturateToInt(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}

float Mathf::Round(float f) {
    // Done in double so that the fraction is exact for every float; does not depend on the
    // floating-point rounding mode.
    const double value = f;
    double result = std::floor(value);
    const double fraction = value - result;
    // Compares with 0 rather than 1 because fmod gives -1 for negative odd values: -2.5 floors to
    // -3, which is odd, and so goes up to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(result, 2.0) != 0.0)) result += 1.0;
    return static_cast<float>(result);
}

int Mathf::RoundToInt(float f) {
    return SaturateToInt(Round(f));
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 near 1000. The Epsilon term keeps
    // it above zero, so that 0 equals 0 under the strict comparison.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

bool Mathf::IsPowerOfTwo(int value) {
    // Subtracting 1 flips the lowest set bit and those below it, so only a single-bit value leaves
    // nothing: 8 & 7 is 0, 12 & 11 is 8.
    return value > 0 && (value & (value - 1)) == 0;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    if (value > (1 << 30))
        throw std::overflow_error(fmt::format("Mathf::NextPowerOfTwo: no int power of two >= {}", value));
    // Subtracting 1 first lets an exact power map to itself. The shifts then fill every bit below
    // the highest: 8 goes 7, 7, 8 and 9 goes 8, 15, 16.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

} // namespace engine
