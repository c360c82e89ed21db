// What a light reaches: its outline against a box and a concave outline, and the one-sided rule.
#include "kits/lights/LightOutline.h"
#include "kits/lights/LightSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using engine::Vector2;
using engine::Vector3;
using lights::LightEdge;
using lights::LightOutline;
using lights::LightSystem;

namespace {

constexpr float kPi = 3.14159265358979323846f;

std::vector<LightEdge> Loop(const std::vector<Vector2>& points) {
    std::vector<LightEdge> edges;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        edges.push_back({Vector3(a.x, a.y, 0), Vector3(b.x, b.y, 0)});
    }
    return edges;
}

float AngleOf(Vector2 p) {
    return std::atan2(p.y, p.x) * 180.0f / kPi;
}

bool Contains(const std::vector<Vector2>& outline, Vector2 point) {
    return std::any_of(outline.begin(), outline.end(),
                       [&](Vector2 p) { return Vector2::Distance(p, point) < 1e-4f; });
}

// A face the light can see, worked out by hand for each fixture: an axis-aligned segment at
// `at` on one axis, spanning [from, to] on the other.
struct Face {
    bool vertical; // x = at
    float at, from, to;
};

// The distance along `angle` (degrees) from the origin to the nearest of the faces, or `radius`.
float Expected(float angle, const std::vector<Face>& faces, float radius) {
    const Vector2 d(std::cos(angle * kPi / 180.0f), std::sin(angle * kPi / 180.0f));
    float best = radius;
    for (const Face& f : faces) {
        const float along = f.vertical ? d.x : d.y;
        if (std::fabs(along) < 1e-9f) continue;
        const float t = f.at / along;
        const float across = f.vertical ? d.y * t : d.x * t;
        if (t > 0 && across >= f.from - 1e-4f && across <= f.to + 1e-4f) best = std::min(best, t);
    }
    return best;
}

void ExpectOutlineMatches(const std::vector<Vector2>& outline, const std::vector<Face>& faces, float radius) {
    ASSERT_FALSE(outline.empty());
    // A ray right beside a corner may fall on either side of it.
    for (Vector2 p : outline) {
        const float a = AngleOf(p), d = p.magnitude();
        const float around[] = {a - 0.02f, a, a + 0.02f};
        EXPECT_TRUE(std::any_of(std::begin(around), std::end(around),
                                [&](float at) { return std::fabs(Expected(at, faces, radius) - d) < 2e-3f; }))
            << p.x << ", " << p.y;
    }
}

} // namespace

// A light at the origin facing up with a 90 degree cone and radius 10; a 2 × 2 box whose near
// side runs along y = 4 from x = −1 to 1.
TEST(LightOutlineTest, ABoxCastsAShadowFromItsNearSide) {
    const auto box = Loop({{-1, 4}, {1, 4}, {1, 6}, {-1, 6}}); // counter-clockwise
    std::vector<Vector2> outline;
    LightOutline::Compute({0, 0}, 90.0f, 90.0f, 10.0f, box, outline);

    ExpectOutlineMatches(outline, {{false, 4, -1, 1}}, 10.0f);
    // From the right border round to the left one, through both near corners of the box.
    EXPECT_NEAR(AngleOf(outline.front()), 45.0f, 1e-3f);
    EXPECT_NEAR(AngleOf(outline.back()), 135.0f, 1e-3f);
    EXPECT_TRUE(Contains(outline, {1, 4}));
    EXPECT_TRUE(Contains(outline, {-1, 4}));
    for (std::size_t i = 1; i < outline.size(); ++i)
        EXPECT_GT(AngleOf(outline[i]), AngleOf(outline[i - 1]));
    // The shadow's borders: just beside each corner the light reaches the rim.
    const float corner = AngleOf({1, 4});
    EXPECT_TRUE(std::any_of(outline.begin(), outline.end(), [&](Vector2 p) {
        return std::fabs(AngleOf(p) - corner) < 0.02f && std::fabs(p.magnitude() - 10.0f) < 1e-3f;
    }));
}

// A U-shaped wall with its notch open towards the light: the light enters the notch and lights
// its ceiling and both inner sides, and the legs' near ends shadow what lies behind them.
TEST(LightOutlineTest, AConcaveOutlineIsLitInsideItsNotch) {
    const auto u = Loop({{-3, 4}, {-2, 4}, {-2, 6}, {2, 6}, {2, 4}, {3, 4}, {3, 8}, {-3, 8}});
    std::vector<Vector2> outline;
    LightOutline::Compute({0, 0}, 90.0f, 120.0f, 10.0f, u, outline);

    const std::vector<Face> faces = {
        {false, 4, -3, -2}, {true, -2, 4, 6}, {false, 6, -2, 2}, {true, 2, 4, 6}, {false, 4, 2, 3}};
    ExpectOutlineMatches(outline, faces, 10.0f);
    for (Vector2 corner :
         {Vector2(-3, 4), Vector2(-2, 4), Vector2(-2, 6), Vector2(2, 6), Vector2(2, 4), Vector2(3, 4)})
        EXPECT_TRUE(Contains(outline, corner)) << corner.x << ", " << corner.y;
}

TEST(LightOutlineTest, EdgesTurnedAwayFromTheLightLetItThrough) {
    const auto clockwise = Loop({{-1, 4}, {-1, 6}, {1, 6}, {1, 4}});
    std::vector<Vector2> outline;
    LightOutline::Compute({0, 0}, 90.0f, 90.0f, 10.0f, clockwise, outline);
    // Now the far side and the insides of the two flanks face the light.
    ExpectOutlineMatches(outline, {{false, 6, -1, 1}, {true, -1, 4, 6}, {true, 1, 4, 6}}, 10.0f);
}

TEST(LightOutlineTest, TheRimIsSampledFinelyEnoughToStayWithinItsTolerance) {
    for (float radius : {3.0f, 6.0f, 10.0f, 40.0f}) {
        const float half = LightOutline::ArcStep(radius) * 0.5f * kPi / 180.0f;
        EXPECT_LE(radius * (1.0f - std::cos(half)), LightOutline::kRimTolerance * 1.001f) << radius;
    }
    EXPECT_FLOAT_EQ(LightOutline::ArcStep(1000.0f), 0.5f);
}

TEST(LightOutlineTest, AFullCircleGoesOnceAroundAndNothingIsLitWithoutRadiusOrCone) {
    std::vector<Vector2> outline;
    LightOutline::Compute({2, 3}, 0.0f, 360.0f, 1.0f, {}, outline);
    EXPECT_FLOAT_EQ(LightOutline::ArcStep(1.0f), 5.0f);
    ASSERT_EQ(outline.size(), 72u);
    for (Vector2 p : outline)
        EXPECT_NEAR(Vector2::Distance(p, {2, 3}), 1.0f, 1e-5f);
    LightOutline::Compute({0, 0}, 0.0f, 360.0f, 0.0f, {}, outline);
    EXPECT_TRUE(outline.empty());
    LightOutline::Compute({0, 0}, 0.0f, 0.0f, 5.0f, {}, outline);
    EXPECT_TRUE(outline.empty());
}

// The sight line runs from the target (origin) to the guard (far end).
TEST(LightSystemTest, TheSegmentTestBlocksOnlyFromTheFrontAndCountsItsEnds) {
    struct Case {
        const char* what;
        Vector3 origin, farEnd, edgeStart, edgeEnd;
        bool crosses;
    };
    const Case cases[] = {
        {"crossing with r×s > 0", {0, 8, 0}, {0, 0, 0}, {-1, 4, 0}, {1, 4, 0}, true},
        {"the same edge reversed", {0, 8, 0}, {0, 0, 0}, {1, 4, 0}, {-1, 4, 0}, false},
        {"parallel", {0, 8, 0}, {0, 0, 0}, {0, 7, 0}, {0, 1, 0}, false},
        {"past the edge's end", {0, 8, 0}, {0, 0, 0}, {1, 4, 0}, {2, 4, 0}, false},
        {"through the edge's start", {0, 8, 0}, {0, 0, 0}, {0, 4, 0}, {2, 4, 0}, true},
        {"through the edge's end", {0, 8, 0}, {0, 0, 0}, {-2, 4, 0}, {0, 4, 0}, true},
        {"the edge at the far end", {0, 8, 0}, {0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, true},
        {"the edge beyond the far end", {0, 8, 0}, {0, 0, 0}, {-1, -1, 0}, {1, -1, 0}, false},
    };
    for (const Case& c : cases) {
        Vector3 hit(9, 9, 9);
        EXPECT_EQ(LightSystem::SegmentIntersect(c.origin, c.farEnd, c.edgeStart, c.edgeEnd, &hit), c.crosses)
            << c.what;
        if (c.crosses) {
            EXPECT_NEAR(hit.x, 0.0f, 1e-6f) << c.what;
        }
    }
    Vector3 hit;
    ASSERT_TRUE(LightSystem::SegmentIntersect({0, 8, 0}, {0, 0, 0}, {-1, 4, 0}, {1, 4, 0}, &hit));
    EXPECT_EQ(hit, Vector3(0, 4, 0));
}
