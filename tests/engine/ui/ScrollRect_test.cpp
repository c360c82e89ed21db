// The scroll view's normalized positions.
#include "engine/ui/ScrollRect.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gloamwick::testing {
namespace {

class ScrollRectTest : public TestWorld {};

TEST_F(ScrollRectTest, PositionsStayWithinTheContent) {
    engine::ScrollRect* scroll = Make("View")->AddComponent<engine::ScrollRect>();
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "a fresh view shows the top";
    struct Case {
        float set;
        float expected;
    };
    // Values outside 0 to 1 are held at the nearer end: -3 becomes 0 and 7 becomes 1. NaN compares
    // false with everything, so it can slip through a simple range check; it must come out as 0.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{0.0f, 0.0f}, Case{-3.0f, 0.0f}, Case{7.0f, 1.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        scroll->SetVerticalNormalizedPosition(c.set);
        // Both axes get the same value and must follow the same rule.
        scroll->SetHorizontalNormalizedPosition(c.set);
        EXPECT_EQ(scroll->verticalNormalizedPosition(), c.expected) << c.set;
        EXPECT_EQ(scroll->horizontalNormalizedPosition(), c.expected) << c.set;
    }
}

} // namespace
} // namespace gloamwick::testing
