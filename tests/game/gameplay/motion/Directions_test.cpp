// Facings and step vectors, both ways.
#include "game/gameplay/motion/GameDirection.h"

#include <gtest/gtest.h>

using engine::Vector2;
using gloamwick::FacingDirection;
using gloamwick::GameDirection;

namespace {

// Turns vectors into facings and back, and checks that vectors match by exact value, with no
// rounding or scaling: (2, 0) and (1.00001, 1) both give 8, no facing. Negative zero counts as
// zero.
TEST(GameDirection, ConversionsMatchTheStepTableExactly) {
    struct Case {
        Vector2 vector;
        int direction; // FromVector(vector)
    };
    const Case cases[] = {
        {{0, 1}, 0},  {{1, 1}, 1},        {{1, 0}, 2},     {{1, -1}, 3},
        {{0, -1}, 4}, {{-1, -1}, 5},      {{-1, 0}, 6},    {{-1, 1}, 7},
        {{0, 0}, 8},  {{0, -0.0f}, 8},    {{-0.0f, 1}, 0}, {{0.7071f, 0.7071f}, 8},
        {{2, 0}, 8},  {{1.00001f, 1}, 8}, {{0.5f, 0}, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(GameDirection::FromVector(c.vector)), c.direction)
            << "(" << c.vector.x << ", " << c.vector.y << ")";

    // Each facing from 0 to 8 must survive the way to a vector and back.
    for (int d = 0; d <= 8; ++d)
        EXPECT_EQ(static_cast<int>(
                      GameDirection::FromVector(GameDirection::ToVector(static_cast<FacingDirection>(d)))),
                  d);
    // Numbers outside the table give the zero vector, just as 8 itself does.
    for (int d : {8, 9, -1, 1000}) {
        const Vector2 v = GameDirection::ToVector(static_cast<FacingDirection>(d));
        EXPECT_TRUE(v.x == 0.0f && v.y == 0.0f) << d;
    }
}

} // namespace
