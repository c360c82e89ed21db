// The angle, vector and curve helpers, where their exact rules matter.
#include "game/gameplay/motion/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Vector2;
using engine::Vector3;
using gloamwick::FacingDirection;
using gloamwick::MathUtil;

namespace {

// Pins the exact results of the static angle, vector and curve helpers by calling them with
// literal inputs and comparing the answers. There is no fixture and no shared state, so the tests
// can run in any order. Exact comparison is used where a rule has one right value, and a tolerance
// where sine, cosine or an arc function rounds. Angles are in degrees, but their sense differs by
// helper: AngleOf counts counter-clockwise from right, while SignedAngle is positive clockwise.
TEST(MathUtil, AnglesWrapIntoOneTurn) {
    struct Case {
        float got, expected;
    };
    // WrapAngle(1000.7) drops two turns and gives about 280.7. For -1e-10 the result is 360
    // itself, because floats near 360 are about 3e-5 apart, so callers can't assume a result below
    // 360. At 3.6e10 neighbouring floats are 4096 apart: subtracting 360 would change nothing, so
    // repeated subtraction could not finish.
    const Case cases[] = {
        {MathUtil::AngleOf(0, -1), 270.0f},
        {MathUtil::AngleOf(-1, 0), 180.0f},
        {MathUtil::AngleOf(1, 1), 45.0f},
        {MathUtil::WrapAngle(720), 0.0f},
        {MathUtil::WrapAngle(-30), 330.0f},
        {MathUtil::WrapAngle(-720), 0.0f},
        {MathUtil::WrapAngle(359.5f), 359.5f},
        {MathUtil::WrapAngle(1000.7f), 1000.7f - 720.0f},
        {MathUtil::WrapAngle(-1e-10f), 360.0f}, // a step of 360 rounds to a whole turn, as the engine's does
        {MathUtil::WrapAngle(3.6e10f), std::fmod(3.6e10f, 360.0f)},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.got, c.expected);
    // Needs its own check because 0 and -0 compare equal; fmod(-360, 360) gives -0.
    EXPECT_FALSE(std::signbit(MathUtil::WrapAngle(-360)));
    // Huge and infinite angles come back at once instead of looping for ever.
    EXPECT_TRUE(std::isnan(MathUtil::WrapAngle(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(MathUtil::WrapAngle(std::nanf(""))));
}

TEST(MathUtil, DirectionsQuadrantsAndSectors) {
    // The offset from the second point is tested per axis against the threshold: 0.1 up is under
    // 0.2 and drops out, leaving Right.
    EXPECT_EQ(MathUtil::QuantizeDirection({0.5f, 0.1f}, {0, 0}, 0.2f), FacingDirection::Right);
    EXPECT_EQ(MathUtil::QuantizeDirection({-0.5f, 0.5f}, {0, 0}, 0.2f), FacingDirection::UpLeft);
    EXPECT_EQ(MathUtil::QuantizeDirection({1.1f, 1.1f}, {1, 1}, 0.2f), FacingDirection::None);
    // Quadrants count counter-clockwise from 1 at the upper right; a point on an axis gives 0.
    EXPECT_EQ(MathUtil::Quadrant(3, 0), 0);
    EXPECT_EQ(MathUtil::Quadrant(-1, 2), 2);
    EXPECT_EQ(MathUtil::Quadrant(1, -2), 4);
    // Diagonals use 0.75 per axis, a length of about 1.06, so the result is not a unit vector.
    EXPECT_EQ(MathUtil::DirectionVector(FacingDirection::DownLeft), Vector2(-0.75f, -0.75f));
    EXPECT_EQ(MathUtil::DirectionVector(FacingDirection::Up), Vector2(0, 1));

    struct Perp {
        bool ccw;
        Vector2 v, expected;
    };
    // The result isn't normalised: x is 1 or -1 and y makes the dot product zero, as (2, 4) with
    // (-1, 0.5) gives -2 + 2. When v.y is 0 the answer is vertical instead, and the zero vector is
    // treated like one pointing left.
    const Perp perps[] = {
        {true, {2, 4}, {-1, 0.5f}},    {true, {2, -4}, {1, 0.5f}}, {false, {2, 4}, {1, -0.5f}},
        {false, {2, -4}, {-1, -0.5f}}, {true, {0, 3}, {-1, 0}},    {true, {0, -3}, {1, 0}},
        {false, {0, 3}, {1, 0}},       {true, {3, 0}, {0, 1}},     {true, {-3, 0}, {0, -1}},
        {false, {3, 0}, {0, -1}},      {true, {0, 0}, {0, -1}},    {false, {0, 0}, {0, 1}},
    };
    for (const Perp& p : perps) {
        const Vector2 got = MathUtil::Perpendicular(p.ccw, p.v);
        EXPECT_TRUE(got.x == p.expected.x && got.y == p.expected.y)
            << p.v.x << "," << p.v.y << " ccw=" << p.ccw;
    }

    // The sector clockwise from up (a) to right (b).
    EXPECT_EQ(MathUtil::SideOfSector({0, 1}, {0.5f, 0.5f}, {1, 0}), 0);
    // 1 means outside on a's side, 2 outside on b's side. A point on a's line counts as outside.
    EXPECT_EQ(MathUtil::SideOfSector({0, 1}, {-0.5f, 0.5f}, {1, 0}), 1);
    EXPECT_EQ(MathUtil::SideOfSector({0, 1}, {0, 2}, {1, 0}), 1) << "on a's line";
    EXPECT_EQ(MathUtil::SideOfSector({0, 1}, {0.5f, -0.5f}, {1, 0}), 2);

    // Clockwise is positive; a unit vector against itself is 0, not NaN.
    EXPECT_NEAR(MathUtil::SignedAngle({0, 1}, {1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(MathUtil::SignedAngle({0, 1}, {-1, 0}), -90.0f, 1e-4f);
    // Rounding can push the dot product of a normalised vector with itself just above 1, where
    // acos gives NaN.
    const Vector2 unit = Vector2(0.6f, 0.8f).normalized();
    EXPECT_EQ(MathUtil::SignedAngle(unit, unit), 0.0f);
}

TEST(MathUtil, SmallHelpersAndCurves) {
    EXPECT_EQ(MathUtil::Clamp(5, 3, 1), 1.0f) << "min above max gives max";
    EXPECT_EQ(MathUtil::Clamp(-1, 0, 2), 0.0f);
    // The limit is inclusive: (3, 4) lies exactly 5 away.
    EXPECT_TRUE(MathUtil::WithinDistance({0, 0, 0}, {3, 4, 0}, 5));
    EXPECT_FALSE(MathUtil::WithinDistance2D({0, 0}, {3, 4}, 4.99f));
    EXPECT_EQ(MathUtil::ManhattanDistance({1, 1}, {-2, 3}), 5.0f);
    EXPECT_EQ(MathUtil::Cross({1, 0}, {0, 1}), 1.0f);
    EXPECT_EQ(MathUtil::QuadraticBezier(0.5f, {0, 0}, {1, 2}, {2, 0}), Vector2(1, 1));
    // At t = 2 the weights are 1, -4 and 4, so x is -4 * 1 + 4 * 2 = 4, beyond the end point.
    EXPECT_EQ(MathUtil::QuadraticBezier(2.0f, {0, 0}, {1, 0}, {2, 0}), Vector2(4, 0)) << "t is not clamped";
    EXPECT_EQ(MathUtil::QuadraticBezier3(1.0f, {0, 0, 0}, {1, 2, 3}, {2, 0, 5}), Vector3(2, 0, 5));
    EXPECT_EQ(MathUtil::CubicBezier(0.5f, {0, 0}, {0, 1}, {1, 1}, {1, 0}), Vector2(0.5f, 0.75f));
    // The angle is the tangent's: towards the control point at t = 0, away from it at t = 1. The
    // second stays -45 and is not wrapped to 315.
    EXPECT_NEAR(MathUtil::QuadraticBezierAngle(0.0f, {0, 0}, {1, 1}, {2, 0}), 45.0f, 1e-4f);
    EXPECT_NEAR(MathUtil::QuadraticBezierAngle(1.0f, {0, 0}, {1, 1}, {2, 0}), -45.0f, 1e-4f);
    // The offset (1, 0) from the pivot turns to (0, 1), and adding the pivot back gives (1, 2).
    const Vector3 turned = MathUtil::RotateAroundPivot({2, 1, 0}, {1, 1, 0}, {0, 0, 90});
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);
    const Vector2 d = MathUtil::DirectionFromAngle(90);
    EXPECT_NEAR(d.x, 0.0f, 1e-6f);
    EXPECT_NEAR(d.y, 1.0f, 1e-6f);
}

} // namespace
