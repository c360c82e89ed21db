/*
 * Implements the Vector2 operations that need square roots, trigonometry, Mathf or text
 * formatting; simple arithmetic stays inline in the header. The length-based methods build on
 * magnitude() and normalized(), and Lerp is LerpUnclamped with its factor limited first. The
 * static functions take their vectors by value, so the caller's operands stay as they were.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace engine {

float Vector2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    // A length of 1e-5 or less counts as no direction, which also keeps the division away from
    // zero.
    return length > 1e-5f ? *this / length : zero();
}

void Vector2::Normalize() {
    *this = normalized();
}

float& Vector2::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    default:
        throw std::out_of_range(fmt::format("Invalid Vector2 index {}", index));
    }
}

float Vector2::operator[](int index) const {
    // Const is cast away to share the switch and its range check; the component is only read.
    return const_cast<Vector2&>(*this)[index];
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // Snapping prevents overshoot: from (0, 0) to (3, 4), a step of 6 returns the target because
    // 25 <= 36, while a step of 1 gives (0.6, 0.8). A negative step skips the snap and moves away.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

std::string Vector2::ToString() const {
    return fmt::format("({:.2f}, {:.2f})", x, y);
}

} // namespace engine
