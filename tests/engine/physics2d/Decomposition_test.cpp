// Cutting collider outlines into the convex pieces the simulation takes.
#include "engine/physics2d/internal/ConvexDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;
using engine::detail::ConvexDecomposition;

namespace {

// Corners lie on a circle around the origin, starting at (radius, 0) and running counterclockwise;
// 12 corners are 30 degrees apart. A count of zero gives an empty list.
std::vector<Vector2> Regular(int corners, float radius) {
    std::vector<Vector2> points;
    for (int i = 0; i < corners; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        points.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

TEST(ConvexDecomposition, PiecesAreUsableAndCoverTheOutline) {
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        // An upper limit, not an exact count, so a cut into fewer pieces passes too.
        std::size_t maxPieces;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise L", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 2},
        {"comb",
         {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
         6},
        {"convex with 12 corners", Regular(12, 1.0f), 3},
        {"repeated and straight-through corners", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 1},
    };
    for (const Case& c : cases) {
        const auto pieces = ConvexDecomposition::Decompose(c.outline, 8);
        ASSERT_FALSE(pieces.empty()) << c.what;
        EXPECT_LE(pieces.size(), c.maxPieces) << c.what;
        float area = 0.0f;
        for (const auto& piece : pieces) {
            EXPECT_TRUE(ConvexDecomposition::IsUsableConvex(piece)) << c.what;
            // The sum keeps each piece's sign, so a piece wound the wrong way would lower the
            // total and fail the comparison. The outline's own area is made positive first,
            // because the table holds outlines of both windings. The L, for example, must add up
            // to 4 - 1 = 3.
            area += ConvexDecomposition::SignedArea(piece);
        }
        EXPECT_NEAR(area, std::fabs(ConvexDecomposition::SignedArea(c.outline)), 1e-4f) << c.what;
    }
}

TEST(ConvexDecomposition, DegenerateOutlinesGiveNothingOrWhatCanBeCut) {
    // Four outlines that must give no pieces: two points, three points on one line, a triangle
    // with an area of only 0.0000005, and one with a NaN coordinate.
    EXPECT_TRUE(ConvexDecomposition::Decompose({{0, 0}, {1, 1}}, 8).empty());
    EXPECT_TRUE(ConvexDecomposition::Decompose({{0, 0}, {1, 1}, {2, 2}}, 8).empty());
    EXPECT_TRUE(ConvexDecomposition::Decompose({{0, 0}, {0.001f, 0}, {0, 0.001f}}, 8).empty());
    EXPECT_TRUE(ConvexDecomposition::Decompose({{0, 0}, {NAN, 0}, {1, 1}}, 8).empty());
    // A bow tie crosses itself: whatever comes out is still usable.
    for (const auto& piece : ConvexDecomposition::Decompose({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8))
        EXPECT_TRUE(ConvexDecomposition::IsUsableConvex(piece));
}

} // namespace
