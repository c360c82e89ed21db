#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/motion/FacingDirection.h"

namespace gloamwick {

// Angle, vector and curve helpers. Angles are in degrees, converted with the factors 57.29578 and
// 0.017453292. AngleOf and WrapAngle feed the guards' field of view; the rest is a toolbox.
class MathUtil {
  public:
    // atan2(y, x) in degrees, wrapped into [0, 360).
    static float AngleOf(float x, float y);
    // Brought into [0, 360) by whole turns (a tiny negative angle becomes 360). Infinity and NaN give
    // NaN.
    static float WrapAngle(float degrees);
    static engine::Vector2 DirectionFromAngle(float degrees);
    // Both must be unit vectors. Positive when `to` lies clockwise of `from` or on its line.
    static float SignedAngle(engine::Vector2 from, engine::Vector2 to);
    // The perpendicular of v, scaled so that its x is ±1 (or, on an axis, a unit axis vector).
    static engine::Vector2 Perpendicular(bool counterClockwise, engine::Vector2 v);
    // 1: v on the counter-clockwise side of a (or on its line); 0: v between a and b; 2: beyond b.
    static int SideOfSector(engine::Vector2 a, engine::Vector2 v, engine::Vector2 b);
    // 1 to 4 counter-clockwise from (+, +); 0 on an axis.
    static int Quadrant(float x, float y);
    // The facing from b to a, each axis counted only beyond the dead zone.
    static FacingDirection QuantizeDirection(engine::Vector2 a, engine::Vector2 b, float deadZone);
    // Axis facings as unit steps, diagonals as (±0.75, ±0.75); None gives (0, 0).
    static engine::Vector2 DirectionVector(FacingDirection direction);
    static float Cross(engine::Vector2 a, engine::Vector2 b);
    static float ManhattanDistance(engine::Vector2 a, engine::Vector2 b);
    static bool WithinDistance(engine::Vector3 a, engine::Vector3 b, float radius);
    static bool WithinDistance2D(engine::Vector2 a, engine::Vector2 b, float radius);
    // Min(max, Max(value, min)): when min > max the result is max.
    static float Clamp(float value, float min, float max);
    // t is not clamped.
    static engine::Vector2 QuadraticBezier(float t, engine::Vector2 p0, engine::Vector2 p1,
                                           engine::Vector2 p2);
    static engine::Vector3 QuadraticBezier3(float t, engine::Vector3 p0, engine::Vector3 p1,
                                            engine::Vector3 p2);
    static engine::Vector2 CubicBezier(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2,
                                       engine::Vector2 p3);
    // The curve's heading at t, in degrees (-180..180).
    static float QuadraticBezierAngle(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
    static engine::Vector3 RotateAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                             engine::Vector3 euler);
    static engine::Vector2 ToVector2(engine::Vector3 v) { return engine::Vector2(v.x, v.y); }
    static engine::Vector2 ToVector2(float x, float y) { return engine::Vector2(x, y); }
    static engine::Vector3 ToVector3(float x, float y, float z) { return engine::Vector3(x, y, z); }
    static engine::Vector3 ToVector3Flat(engine::Vector2 v) { return engine::Vector3(v.x, v.y, 0.0f); }
};

} // namespace gloamwick
