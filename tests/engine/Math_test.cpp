/*
 * Checks the engine's maths types against worked numbers, largely with tables of inputs and
 * expected results. Scalars are compared exactly, to a few float steps with EXPECT_FLOAT_EQ, or
 * within a stated tolerance where rounding builds up. EXPECT_EQ on vectors and colours goes
 * through the engine's approximate ==, so those checks forgive differences below about 1e-5; the
 * two equality tests pin that threshold down and the others lean on it. The random tests share one
 * static generator and therefore seed it before they draw.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

namespace engine {
// Readable failure messages; ToString's two decimals would hide the differences that matter here.
void PrintTo(const Vector2& v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ")";
}
// GoogleTest finds these printers by argument-dependent lookup, so they have to stay in the
// namespace of the types they print. Nine significant digits are enough to tell two neighbouring
// floats apart.
void PrintTo(const Vector3& v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
void PrintTo(const Color& c, std::ostream* os) {
    *os << c.ToString();
}
void PrintTo(const Color32& c, std::ostream* os) {
    *os << c.ToString();
}
} // namespace engine

namespace {

using namespace engine;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// q and -q are the same rotation, which the engine's == does not see; the angle between them does.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    // Angle is in degrees: identity against a 90 degree turn gives 90 further down. The slack of
    // 0.01 covers float rounding.
    return Quaternion::Angle(a, b) < 0.01f;
}

TEST(Mathf, RoundsHalfToEven) {
    struct Case {
        float in;
        float out;
    };
    // 0.49999997 and 0.50000006 are the floats next to one half on either side. Rounding by
    // floor(x + 0.5) would fail the first, because the sum itself rounds up to 1. The row for -0.5
    // accepts a negative zero too, as -0.0f == 0.0f.
    const Case cases[] = {{0.5f, 0.0f},
                          {1.5f, 2.0f},
                          {2.5f, 2.0f},
                          {3.5f, 4.0f},
                          {-0.5f, 0.0f},
                          {-1.5f, -2.0f},
                          {-2.5f, -2.0f},
                          {2.4f, 2.0f},
                          {-2.6f, -3.0f},
                          {0.49999997f, 0.0f},
                          {0.50000006f, 1.0f},
                          {-0.50000006f, -1.0f},
                          {16777216.0f, 16777216.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << "Round(" << c.in << ")";
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << "RoundToInt(" << c.in << ")";
    }
}

TEST(Mathf, IntConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    // Out-of-range floats must not be cast blindly (undefined behaviour).
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    // NaN fails comparisons with both int limits, so clamping alone would let it through to the
    // cast; it is expected to come out as 0.
    EXPECT_EQ(Mathf::CeilToInt(kNaN), 0);
}

TEST(Mathf, LerpClampsTAndInverseLerpHandlesEqualEnds) {
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // With equal ends the division would be 0 / 0, a NaN that spreads into whatever is blended
    // with it; the result has to be 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 5.0f), Vector2(10, 20));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {1, 1, 1}, -1.0f), Vector3(-1, -1, -1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
}

TEST(Mathf, AnglesWrapTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // The short way is 20 degrees, and half of it on top of 350 makes 360; the result is not
    // wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 50 exceeds the 20 degrees left, so the result is the target as given, 10, and
    // not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    // Repeat brings a negative input up into the range: -1 + 3 = 2, where fmod would give -1.
    // PingPong folds back instead: 4 is 1 past 3, so it returns 3 - 1 = 2.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 3.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 1.0f), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 5.0f), Vector2(3, 4));
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0.0f), Vector3(1, 1, 1));
    // A negative step moves away, as the engine allows.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {1, 0}, -1.0f), Vector2(-1, 0));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootAndIgnoresZeroSteps) {
    float velocity = 0.0f;
    float value = 0.0f;
    // 300 frames of 1/60 s are 5 s, nearly 17 times the smoothing time of 0.3 s. The velocity is
    // passed back in on each call, so it must live outside the loop.
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // Paused game: at the target with a zero step the velocity must not turn NaN.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 2.0f;
    // Away from the target a zero step has to leave both value and velocity as they were, so the
    // motion resumes unchanged after a pause.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(Mathf, SmallHelpers) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // An empty list gives 0 instead of reading a first element that isn't there. The type is
    // spelled out because bare braces name no element type.
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
    // Mixed int and float arguments are float maths, not a truncation to int.
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Mathf::Max(0, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::Min(2.5, 3), 2.5f);
    EXPECT_THROW(Mathf::Abs(INT_MIN), std::overflow_error);
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    EXPECT_THROW(Mathf::NextPowerOfTwo((1 << 30) + 1), std::overflow_error);
}

TEST(Vector, EqualityIsApproximateAtTheEnginesThreshold) {
    struct Case {
        Vector3 offset;
        bool equal;
    };
    // The threshold is (1e-5)^2 on the squared length of the difference, strictly below.
    const Case cases[] = {
        {{0, 0, 0}, true},         {{9.9e-6f, 0, 0}, true},        {{1e-5f, 0, 0}, false},
        {{0, 7e-6f, 7e-6f}, true}, {{0, 7.1e-6f, 7.1e-6f}, false}, {{0, 0, 1.1e-5f}, false}};
    // Two components of 7e-6 give 9.8e-11 and stay below 1e-10; two of 7.1e-6 give 1.008e-10 and
    // do not. Since one side is zero, the offset is the difference itself.
    for (const Case& c : cases) {
        EXPECT_EQ(Vector3::zero() == c.offset, c.equal) << c.offset.ToString();
        EXPECT_EQ(Vector3::zero() != c.offset, !c.equal);
        // Vector2 drops z, so c.equal cannot serve here: the offset (0, 0, 1.1e-5) differs from
        // zero in 3D but not in 2D. The expected value is worked out again from x and y.
        EXPECT_EQ(Vector2::zero() == Vector2(c.offset.x, c.offset.y),
                  Vector2(c.offset.x, c.offset.y).sqrMagnitude() < 9.99999944e-11f);
    }
}

TEST(Vector, LengthsDirectionsAndAngles) {
    EXPECT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    // A length of 1e-6 is too short to give a dependable direction, so the result is zero and not
    // a unit vector.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    Vector3 v{0, 0, 2};
    v.Normalize();
    EXPECT_EQ(v, Vector3::forward());
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f);
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5.0f), Vector2(3, 4));
    EXPECT_EQ(Vector2::ClampMagnitude({0.3f, 0.4f}, 5.0f), Vector2(0.3f, 0.4f));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up()), Vector2(1, 1));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Project({2, 3, 0}, {5, 0, 0}), Vector3(2, 0, 0));
    EXPECT_EQ(Vector3::Project({2, 3, 0}, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector2::Min({1, 5}, {3, 2}), Vector2(1, 2));
    EXPECT_EQ(Vector3::Max({1, 5, 0}, {3, 2, -1}), Vector3(3, 5, 0));
    EXPECT_EQ(Vector2::Scale({2, 3}, {4, 5}), Vector2(8, 15));
}

TEST(Vector, ConversionsIndexingAndText) {
    const Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo.z, 0.0f);
    const Vector2 fromThree = Vector3(1, 2, 3);
    EXPECT_EQ(fromThree, Vector2(1, 2));
    Vector2 v{1, 2};
    v[1] = 5;
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_THROW(v[2], std::out_of_range);
    EXPECT_THROW(Vector3()[-1], std::out_of_range);
    EXPECT_EQ(Vector2(1, 2).ToString(), "(1.00, 2.00)");
    EXPECT_EQ(Vector3(1, -2.5f, 0.126f).ToString(), "(1.00, -2.50, 0.13)");
    EXPECT_EQ(Vector2(1, 2) * 2.0f - Vector2(1, 1) / 0.5f, Vector2(0, 2));
    EXPECT_EQ(-Vector3(1, 2, 3) + 2.0f * Vector3::one(), Vector3(1, 0, -1));
}

TEST(Quaternion, PlanarEulerAnglesRoundTrip) {
    // The angles crowd around 0, 180 and 360, where a half-angle sine or cosine passes through
    // zero or the result wraps. The result has to stay in [0, 360), so a tiny negative angle may
    // not leak out.
    for (float angle :
         {0.0f, 0.001f, 1.0f, 45.0f, 90.0f, 135.0f, 179.5f, 180.0f, 181.0f, 270.0f, 359.0f, 359.5f}) {
        const Vector3 euler = Quaternion::Euler(0, 0, angle).eulerAngles();
        EXPECT_NEAR(euler.z, angle, 1e-3f) << angle;
        EXPECT_GE(euler.z, 0.0f);
        EXPECT_LT(euler.z, 360.0f);
        EXPECT_EQ(euler.x, 0.0f);
        EXPECT_EQ(euler.y, 0.0f);
    }
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles().z, 270.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Euler(0, 0, 450).eulerAngles().z, 90.0f, 1e-3f);
}

TEST(Quaternion, EulerOrderIsZThenXThenY) {
    const Vector3 cases[] = {{30, 45, 60}, {-20, 200, 10}, {80, 10, 300}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        // A product applies its right-hand factor first to a point, so this reads z, then x, then
        // y.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(q, composed)) << e.ToString();
        // Back from the angles gives the same rotation, whatever representation they come out in.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q)) << e.ToString();
    }
    const Vector3 general = Quaternion::Euler(30, 45, 60).eulerAngles();
    EXPECT_NEAR(general.x, 30.0f, 1e-3f);
    EXPECT_NEAR(general.y, 45.0f, 1e-3f);
    EXPECT_NEAR(general.z, 60.0f, 1e-3f);
    // Straight down: the y and z turns share an axis; the rotation must still survive.
    const Quaternion gimbal = Quaternion::Euler(90, 30, 20);
    // At x = 90 only the difference of y and z matters, here 30 - 20 = 10, so the angles
    // themselves need not come back; the rotations are compared instead.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(gimbal.eulerAngles()), gimbal));
}

TEST(Quaternion, RotatesPoints) {
    EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0), Vector3(0, 1, 0));
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    EXPECT_EQ(Quaternion::identity() * Vector3(1, 2, 3), Vector3(1, 2, 3));
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // The product's w is the squared length of q, which is +1, so == is enough and the sign
    // ambiguity does not arise.
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity());
    EXPECT_EQ(Quaternion() * Vector3(1, 2, 3), Vector3(1, 2, 3));
}

TEST(Quaternion, InterpolatesAlongTheShortArc) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 0, 90);
    EXPECT_FLOAT_EQ(Quaternion::Angle(from, to), 90.0f);
    EXPECT_NEAR(Quaternion::Slerp(from, to, 0.5f).eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Slerp(from, to, 2.0f) == to);
    EXPECT_NEAR(Quaternion::Lerp(from, to, 0.5f).eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::RotateTowards(from, to, 30.0f).eulerAngles().z, 30.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::RotateTowards(from, to, 500.0f) == to);
    // 350 -> 10 goes through 0, not round through 180.
    const Quaternion mid = Quaternion::Slerp(Quaternion::Euler(0, 0, 350), Quaternion::Euler(0, 0, 10), 0.5f);
    // The angle to identity is used because a euler z just under zero would read as almost 360.
    EXPECT_NEAR(Quaternion::Angle(mid, Quaternion::identity()), 0.0f, 1e-2f);
}

TEST(Color, EqualityIsApproximateOverAllFourChannels) {
    struct Case {
        Color offset;
        bool equal;
    };
    const Case cases[] = {{{0, 0, 0, 0}, true},
                          {{0, 0, 0, 9.9e-6f}, true},
                          {{0, 0, 0, 1e-5f}, false},
                          {{4.9e-6f, 4.9e-6f, 4.9e-6f, 4.9e-6f}, true},
                          {{5.1e-6f, 5.1e-6f, 5.1e-6f, 5.1e-6f}, false}};
    // Four channels of 4.9e-6 give a squared distance of 9.6e-11, just under 1e-10; four of 5.1e-6
    // give 1.04e-10. The second and third rows show that alpha counts like the other channels.
    for (const Case& c : cases) {
        EXPECT_EQ(Color::clear() == c.offset, c.equal) << c.offset.ToString();
        EXPECT_EQ(Color::clear() != c.offset, !c.equal);
    }
    EXPECT_EQ(Color(1, 0, 0), Color::red());
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color::red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1) * 2.0f, Color(1, 1, 1, 2));
}

TEST(Color, ConvertsToAndFromBytes) {
    struct Case {
        Color in;
        Color32 out;
    };
    // 0.5 * 255 = 127.5 becomes 128, so the conversion rounds and does not cut. Channels outside
    // 0..1 saturate: -1 gives 0 and 2 gives 255, while NaN gives 0.
    const Case cases[] = {{Color::red(), {255, 0, 0, 255}},
                          {{0.5f, 0.2f, 1.0f, 0.0f}, {128, 51, 255, 0}},
                          {{-1.0f, 2.0f, kNaN, 0.999f}, {0, 255, 0, 255}},
                          {{0.501f / 255.0f, 1.499f / 255.0f, 0.0f, 1.0f}, {1, 1, 0, 255}}};
    for (const Case& c : cases)
        EXPECT_EQ(Color32(c.in), c.out) << c.in.ToString();
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Color32 original{byte, byte, byte, byte};
        EXPECT_EQ(Color32(Color(original)), original);
    }
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1.0f, 0.0f, 0.2f, 1.0f));
    // Lerp cuts the 127.5 down to 127, unlike the conversion above, which makes it 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
    EXPECT_EQ(Color32::Lerp({10, 0, 0, 0}, {20, 0, 0, 0}, 4.0f), Color32(20, 0, 0, 0));
    EXPECT_EQ(Color32(1, 2, 3, 4).ToString(), "RGBA(1, 2, 3, 4)");
}

TEST(Rect, ContainsMinEdgesButNotMaxEdges) {
    const Rect r{0, 0, 2, 1};
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true},  {{1.999f, 0.999f}, true}, {{2, 0}, false},
                          {{0, 1}, false}, {{-0.001f, 0.5f}, false}, {{1, 0.5f}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.ToString();
    // Starts exactly at the other's right edge; as the max edges are outside, neighbours that
    // touch do not overlap.
    EXPECT_FALSE(r.Overlaps({2, 0, 1, 1}));
    EXPECT_TRUE(r.Overlaps({1.5f, 0.5f, 1, 1}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Rect, MinSettersKeepTheOppositeEdge) {
    Rect r{1, 1, 4, 2};
    // x ran from 1 to 5 and y from 1 to 3. Moving the x minimum to 0 widens the rect to 5, and
    // moving the y maximum to 5 makes its height 4.
    r.SetXMin(0);
    r.SetYMax(5);
    EXPECT_EQ(r, Rect(0, 1, 5, 4));
    EXPECT_EQ(r.center(), Vector2(2.5f, 3));
    r.SetCenter({0, 0});
    EXPECT_EQ(r.min(), Vector2(-2.5f, -2));
    EXPECT_EQ(r.max(), Vector2(2.5f, 2));
}

TEST(Bounds, EncapsulateAndIntersect) {
    // The arguments are centre and full size, so this box runs from -1 to 1 on each axis.
    Bounds b{Vector3::zero(), {2, 2, 2}};
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center(), Vector3(1, 0, 0));
    b.Encapsulate(Bounds({0, 5, 0}, {2, 2, 2}));
    EXPECT_EQ(b.max(), Vector3(3, 6, 1));
    // Expand adds the amount to the full size, not to each side: (4, 7, 2) becomes (6, 9, 4).
    b.Expand(2.0f);
    EXPECT_EQ(b.size(), Vector3(6, 9, 4));

    const Bounds unit{Vector3::zero(), {2, 2, 2}};
    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))); // faces touch
    EXPECT_TRUE(unit.Intersects(Bounds({2, 2, 2}, {2, 2, 2}))); // corners touch
    EXPECT_FALSE(unit.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(unit.Contains({1, 1, 1}));
    EXPECT_FALSE(unit.Contains({1.01f, 0, 0}));
    EXPECT_EQ(unit.ClosestPoint({5, 0.5f, 0}), Vector3(1, 0.5f, 0));
    EXPECT_EQ(unit.ClosestPoint({0.5f, 0.5f, 0}), Vector3(0.5f, 0.5f, 0));
    EXPECT_FLOAT_EQ(unit.SqrDistance({4, 5, 0}), 25.0f);
}

// Seeds first, so the draws do not depend on what earlier tests took from the shared generator or
// on which call in a comparison is evaluated first.
std::vector<float> Draws(int seed, int count) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::value());
    return values;
}

TEST(Random, SameSeedSameDraws) {
    EXPECT_EQ(Draws(42, 50), Draws(42, 50));
    EXPECT_NE(Draws(42, 50), Draws(43, 50));
    EXPECT_NE(Draws(0, 50), Draws(1, 50));
    Random::InitState(7);
    const int first = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

TEST(Random, RangesStayInsideTheirLimits) {
    Random::InitState(1234);
    std::set<int> seen;
    std::set<int> reversed;
    // With 20000 draws from three values, missing one by chance is out of the question, and the
    // fixed seed makes each run the same.
    for (int i = 0; i < 20000; ++i) {
        seen.insert(Random::Range(0, 3));
        reversed.insert(Random::Range(3, 0));
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
        // This width, 2^32 - 1, does not fit in int, so the range must not compute max - min as
        // one.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));     // top exclusive
    EXPECT_EQ(reversed, (std::set<int>{1, 2, 3})); // reversed: (max, min]
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(0, 0), 0);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    const float mixed = Random::Range(0, 0.5f);
    EXPECT_GE(mixed, 0.0f);
    EXPECT_LE(mixed, 0.5f);
    const float backwards = Random::Range(1.0f, -1.0f);
    EXPECT_GE(backwards, -1.0f);
    EXPECT_LE(backwards, 1.0f);
}

} // namespace
