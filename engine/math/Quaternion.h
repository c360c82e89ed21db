#pragma once
#include "engine/math/Vector3.h"

#include <string>

namespace engine {

// A rotation. Angles in and out are in degrees. The engine's Euler order is z, then x, then y, so a
// sprite turned in the plane only ever touches z.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // A default-constructed rotation is the identity (a zero quaternion would rotate nothing to NaN).
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler);
    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion Inverse(Quaternion rotation);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees needed to turn a into b (0..180).
    static float Angle(Quaternion a, Quaternion b);
    // Both take the shorter way round; t is clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Each axis in degrees, in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler);

    // "(0.00000, 0.00000, 0.00000, 1.00000)", for log lines.
    std::string ToString() const;

    // Applies b first, then a.
    friend Quaternion operator*(Quaternion a, Quaternion b);
    // Rotates the point.
    friend Vector3 operator*(Quaternion rotation, Vector3 point);
    // The engine's test: the rotations are (almost) the same, Dot > 0.999999.
    friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 0.999999f; }
};

} // namespace engine
