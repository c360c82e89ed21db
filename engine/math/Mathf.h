#pragma once
#include <concepts>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

// Arguments mixing ints and floats, as in Clamp(speed, 0, 1): the engine treats these as floats.
template <typename... T>
concept MixedWithFloat = (std::is_arithmetic_v<T> && ...) && (std::floating_point<T> || ...);

// The engine's scalar maths. Where it rounds, it rounds half to even, as the engine does: the game's
// stick-to-direction code depends on Round(0.5) being 0.
class Mathf {
  public:
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal).
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;

    static float Abs(float f);
    // Throws std::overflow_error for the smallest int, which has no positive counterpart.
    static int Abs(int value);
    static float Min(float a, float b);
    static int Min(int a, int b);
    // An empty list gives 0.
    static float Min(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static float Max(float a, float b);
    static int Max(int a, int b);
    static float Max(std::initializer_list<float> values);
    static int Max(std::initializer_list<int> values);
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    template <typename A, typename B>
    requires MixedWithFloat<A, B>
    static float Min(A a, B b) { return Min(static_cast<float>(a), static_cast<float>(b)); }
    template <typename A, typename B>
    requires MixedWithFloat<A, B>
    static float Max(A a, B b) { return Max(static_cast<float>(a), static_cast<float>(b)); }
    template <typename V, typename A, typename B>
    requires MixedWithFloat<V, A, B>
    static float Clamp(V value, A min, B max) {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }

    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Interpolates along the shorter way round, in degrees.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // The shortest signed difference from current to target, in degrees (-180..180].
    static float DeltaAngle(float current, float target);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float SmoothStep(float from, float to, float t);
    // Critically damped approach to target. A step of zero (or negative) time changes nothing, so a
    // paused game (time scale 0) leaves the value and the velocity as they were.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f);

    static float Sqrt(float f);
    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Log(float f);
    static float Log(float f, float base);
    static float Log10(float f);
    static float Floor(float f);
    static float Ceil(float f);
    // The int conversions saturate at the int range; NaN gives 0.
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    // Half to even: Round(2.5) = 2, Round(3.5) = 4, Round(-0.5) = 0.
    static float Round(float f);
    static int RoundToInt(float f);

    static bool Approximately(float a, float b);
    // Only positive values can be powers of two.
    static bool IsPowerOfTwo(int value);
    // The smallest power of two >= value (1 for values <= 1); throws std::overflow_error past 2^30.
    static int NextPowerOfTwo(int value);
};

} // namespace engine
