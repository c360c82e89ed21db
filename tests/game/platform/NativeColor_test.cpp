/*
 * Checks how UIColor reads a colour from hex text: which prefixes, surrounding blanks and lengths
 * it accepts, and that it answers clearColor for the rest. Each HexCase pairs a text with the
 * expected colour and runs as a test of its own.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIColor.h"

#include <gtest/gtest.h>

namespace gloamwick::farrowgate::native {
namespace {

struct HexCase {
    const char* text;
    UIColor colour;
};

// Test names show the text.
void PrintTo(const HexCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

// The colour of ff6666 with components scaled to 0..1: 0xff gives 1.0 and 0x66 gives 102 / 255 =
// 0.4.
constexpr UIColor Salmon{1.0, 0x66 / 255.0, 0x66 / 255.0, 1.0};

class HexColourTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColourTest, ReadsTheText) {
    const HexCase& c = GetParam();
    EXPECT_EQ(UIColor::colorWithHexString(c.text), c.colour) << '"' << c.text << '"';
}

// Six digits must remain once blanks and prefix are gone, so three, five or seven give the clear
// colour. In "1G0AZZ" the pairs read as 1, 10 and 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexColourTest,
    ::testing::Values(HexCase{"#ff6666", Salmon}, HexCase{"0Xff6666", Salmon}, HexCase{" ff6666\n", Salmon},
                      HexCase{"0x#FF6666", Salmon}, HexCase{"fff", UIColor::clearColor()},
                      HexCase{"#12345", UIColor::clearColor()}, HexCase{"ff66667", UIColor::clearColor()},
                      HexCase{"0X#ABCDEF", UIColor{0xAB / 255.0, 0xCD / 255.0, 0xEF / 255.0, 1.0}},
                      // A pair reads its hex digits up to the first other character.
                      HexCase{"1G0AZZ", UIColor{1 / 255.0, 10 / 255.0, 0, 1.0}}));

TEST(HexColour, KeepsTheGivenAlpha) {
    EXPECT_EQ(UIColor::colorWithHexString("ff6666", 0.25).alpha, 0.25);
    // A refused text gives the clear colour as it is; the alpha passed in is not applied to it.
    EXPECT_EQ(UIColor::colorWithHexString("nope", 0.25), UIColor::clearColor());
}

} // namespace
} // namespace gloamwick::farrowgate::native
