/*
 * Computes angles, side tests, facings, distances and Bezier points purely from its arguments,
 * keeping no state between calls. Angles in degrees go through radians for the standard
 * trigonometry, and AngleOf passes its result through WrapAngle. SignedAngle and SideOfSector both
 * take a counter-clockwise perpendicular and read only the sign of a dot product with it, so the
 * perpendicular's length does not matter to them. Conversions between vectors and facings are left
 * to GameDirection.
 */
#include "game/gameplay/motion/MathUtil.h"

#include "engine/math/Quaternion.h"
#include "game/gameplay/motion/GameDirection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gloamwick {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
} // namespace

// The range of atan2 is -180 to 180, so the lower half plane needs the wrap: (0, -1) gives -90 and
// comes out as 270.
float MathUtil::AngleOf(float x, float y) {
    return WrapAngle(std::atan2(y, x) * kRadToDeg);
}

float MathUtil::WrapAngle(float degrees) {
    // Whole turns off, as repeated steps of 360 would take them (each step is exact), but in one go:
    // a step of 360 no longer changes a huge angle, and infinity never gets anywhere.
    if (!std::isfinite(degrees)) return std::numeric_limits<float>::quiet_NaN();
    if (degrees >= 360.0f) degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f) {
        // fmod keeps the sign of its input, so -370 becomes -10 and then 350, while -360 becomes
        // negative zero and must not get another turn.
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f) degrees += 360.0f;
    }
    return degrees + 0.0f; // no negative zero
}

engine::Vector2 MathUtil::DirectionFromAngle(float degrees) {
    const float r = degrees * kDegToRad;
    return engine::Vector2(std::cos(r), std::sin(r));
}

float MathUtil::SignedAngle(engine::Vector2 from, engine::Vector2 to) {
    // Unit vectors can have a dot product a rounding above 1; acos would give NaN there.
    const float dot = std::clamp(engine::Vector2::Dot(from, to), -1.0f, 1.0f);
    const float m = std::acos(dot) * kRadToDeg;
    // Only the sign of the product with p counts. From (1, 0) to (0, 1), p is (0, 1), the product
    // is 1 and the result is about -90.
    const engine::Vector2 p = Perpendicular(true, from);
    return engine::Vector2::Dot(to, p) > 0.0f ? -std::fabs(m) : std::fabs(m);
}

engine::Vector2 MathUtil::Perpendicular(bool counterClockwise, engine::Vector2 v) {
    const float x = v.x, y = v.y;
    // A zero y cannot be divided by below, so horizontal vectors are answered here. The zero
    // vector lands here too and is treated like one pointing left.
    if (y == 0.0f) {
        const engine::Vector2 up(0.0f, 1.0f), down(0.0f, -1.0f);
        if (counterClockwise) return x > 0.0f ? up : down;
        return x > 0.0f ? down : up;
    }
    if (x == 0.0f) {
        const engine::Vector2 ccw = y > 0.0f ? engine::Vector2(-1.0f, 0.0f) : engine::Vector2(1.0f, 0.0f);
        return counterClockwise ? ccw : -ccw;
    }
    // Dividing by y keeps the product with v at zero: (3, 4) gives (-1, 0.75), and -3 + 3 = 0.
    if (counterClockwise) return y > 0.0f ? engine::Vector2(-1.0f, x / y) : engine::Vector2(1.0f, -x / y);
    return y > 0.0f ? engine::Vector2(1.0f, -x / y) : engine::Vector2(-1.0f, x / y);
}

// Expects b clockwise of a. With a = (0, 1) and b = (1, 0), (1, 1) gives 0 and (1, -1) gives 2; a
// vector on b's own line also gives 2.
int MathUtil::SideOfSector(engine::Vector2 a, engine::Vector2 v, engine::Vector2 b) {
    if (engine::Vector2::Dot(v, Perpendicular(true, a)) >= 0.0f) return 1;
    return engine::Vector2::Dot(v, Perpendicular(true, b)) > 0.0f ? 0 : 2;
}

int MathUtil::Quadrant(float x, float y) {
    if (x > 0.0f && y > 0.0f) return 1;
    if (x < 0.0f && y > 0.0f) return 2;
    if (x < 0.0f && y < 0.0f) return 3;
    if (x > 0.0f && y < 0.0f) return 4;
    return 0;
}

FacingDirection MathUtil::QuantizeDirection(engine::Vector2 a, engine::Vector2 b, float deadZone) {
    const engine::Vector2 d = a - b;
    // Both comparisons are strict, so a difference equal to the dead zone counts as none. With
    // 0.5, (2, 0.3) becomes (1, 0).
    auto step = [deadZone](float c) { return c > deadZone ? 1.0f : (c < -deadZone ? -1.0f : 0.0f); };
    return GameDirection::FromVector(engine::Vector2(step(d.x), step(d.y)));
}

engine::Vector2 MathUtil::DirectionVector(FacingDirection direction) {
    const engine::Vector2 step = GameDirection::ToVector(direction);
    // Scaling brings a diagonal step's length from about 1.41 down to about 1.06, close to that of
    // an axis step.
    if (step.x != 0.0f && step.y != 0.0f) return step * 0.75f;
    return step;
}

float MathUtil::Cross(engine::Vector2 a, engine::Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float MathUtil::ManhattanDistance(engine::Vector2 a, engine::Vector2 b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

bool MathUtil::WithinDistance(engine::Vector3 a, engine::Vector3 b, float radius) {
    // Comparing squares saves the root. A point exactly on the radius is within.
    return (a - b).sqrMagnitude() <= radius * radius;
}

bool MathUtil::WithinDistance2D(engine::Vector2 a, engine::Vector2 b, float radius) {
    return WithinDistance(engine::Vector3(a.x, a.y, 0.0f), engine::Vector3(b.x, b.y, 0.0f), radius);
}

float MathUtil::Clamp(float value, float min, float max) {
    return std::min(max, std::max(value, min));
}

engine::Vector2 MathUtil::QuadraticBezier(float t, engine::Vector2 p0, engine::Vector2 p1,
                                          engine::Vector2 p2) {
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

engine::Vector3 MathUtil::QuadraticBezier3(float t, engine::Vector3 p0, engine::Vector3 p1,
                                           engine::Vector3 p2) {
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

engine::Vector2 MathUtil::CubicBezier(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2,
                                      engine::Vector2 p3) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

// Blends each leg of the control polygon at t; the line joining the two blended points is the
// tangent there. If the points coincide, atan2 gives 0.
float MathUtil::QuadraticBezierAngle(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
    const float u = 1.0f - t;
    const engine::Vector2 a = p0 * u + p1 * t;
    const engine::Vector2 c = p1 * u + p2 * t;
    return std::atan2(c.y - a.y, c.x - a.x) * kRadToDeg;
}

engine::Vector3 MathUtil::RotateAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                            engine::Vector3 euler) {
    // Rotation acts about the origin, so the pivot is moved there first and added back afterwards.
    return engine::Quaternion::Euler(euler) * (point - pivot) + pivot;
}

} // namespace gloamwick
