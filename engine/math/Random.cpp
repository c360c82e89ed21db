#include "engine/math/Random.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

namespace {

// xorshift128: small, fast and plenty for gameplay draws.
struct State {
    std::uint32_t s[4];

    explicit State(std::uint64_t seed) {
        // splitmix64 spreads even neighbouring seeds across all 128 bits of state.
        for (int i = 0; i < 4; i += 2) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[i] = static_cast<std::uint32_t>(z);
            s[i + 1] = static_cast<std::uint32_t>(z >> 32);
        }
        // An all-zero state would only ever produce zeros.
        if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
    }

    std::uint32_t Next() {
        std::uint32_t t = s[0] ^ (s[0] << 11);
        s[0] = s[1];
        s[1] = s[2];
        s[2] = s[3];
        s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
        return s[3];
    }

    // Uniform in [0, bound), bound > 0, without the bias of a plain modulo.
    std::uint32_t Below(std::uint32_t bound) {
        const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
        std::uint32_t draw = Next();
        while (draw >= limit)
            draw = Next();
        return draw % bound;
    }
};

State& Stream() {
    static State state{(static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}()};
    return state;
}

} // namespace

void Random::InitState(int seed) {
    Stream() = State(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}

float Random::value() {
    // 23 bits over 2^23 - 1, so both 0 and 1 can come out.
    return static_cast<float>(Stream().Next() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // The span can exceed the int range (Range(INT_MIN, INT_MAX)), so it is worked out unsigned.
    if (min < max) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + Stream().Below(span));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(static_cast<std::int64_t>(min) - Stream().Below(span));
}

float Random::Range(float min, float max) {
    const float t = value();
    // This blend gives exactly min at t = 0 and exactly max at t = 1; the clamp catches rounding in between.
    return Mathf::Clamp((1.0f - t) * min + t * max, Mathf::Min(min, max), Mathf::Max(min, max));
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * Mathf::PI;
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::insideUnitSphere() {
    // A direction uniform on the sphere (z uniform in [-1, 1]), at a radius with the cube root's spread.
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * 2.0f * Mathf::PI;
    const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    const float radius = std::cbrt(value());
    return {radius * ring * std::cos(angle), radius * ring * std::sin(angle), radius * z};
}

} // namespace engine
