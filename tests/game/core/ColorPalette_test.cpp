// The colour palette's two colour selectors.
#include "tests/support/TestWorld.h"

#include "game/core/ColorPalette.h"

using namespace gloamwick;
using engine::Color;

namespace {

class ColorPaletteTest : public gloamwick::testing::TestWorld {
  protected:
    // The initializer runs after the TestWorld base is constructed, so the world is there before
    // Make is called.
    ColorPalette* palette = Make("persistent")->AddComponent<ColorPalette>();
};

TEST_F(ColorPaletteTest, KindsPickTheirPairAndTheOverridePairWinsWhateverTheKind) {
    // These four colours differ from one another, so a row that took the wrong pair or the wrong
    // half of a pair would not match.
    palette->Kind4Colors = {Color(0.1f, 0.2f, 0.3f, 1), Color(0.4f, 0.5f, 0.6f, 1)};
    palette->OverrideColors = {Color(0.2f, 0.2f, 0.2f, 1), Color(0.7f, 0.7f, 0.7f, 1)};
    struct Case {
        int kind;
        bool second;
        bool useOverride;
        Color expected;
    };
    // The row {4, true, true} shows the precedence: kind 4's second colour would be (0.4, 0.5,
    // 0.6), but the override's second, grey 0.7, is expected.
    const Case cases[] = {
        {3, true, false, Color(0, 0, 1, 1)}, // the defaults
        {8, false, false, Color(0, 0, 0, 1)},
        {0, false, false, Color(1, 0, 0, 1)},
        {4, false, false, Color(0.1f, 0.2f, 0.3f, 1)},
        {4, true, false, Color(0.4f, 0.5f, 0.6f, 1)},
        {4, true, true, Color(0.7f, 0.7f, 0.7f, 1)},
        {9, false, false, Color(0, 0, 0, 0)}, // outside the kinds
        {-1, true, false, Color(0, 0, 0, 0)},
        {-1, true, true, Color(0.7f, 0.7f, 0.7f, 1)}, // the override pair even so
        {-1, false, true, Color(0.2f, 0.2f, 0.2f, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(palette->GetColor(c.kind, c.second, c.useOverride), c.expected)
            << c.kind << (c.second ? " second" : " first") << (c.useOverride ? " override" : "");
    // SelectColor needs no palette: false yields the first colour passed, true the second.
    EXPECT_EQ(ColorPalette::SelectColor(false, Color::red(), Color::green()), Color::red());
    EXPECT_EQ(ColorPalette::SelectColor(true, Color::red(), Color::green()), Color::green());
}

} // namespace
