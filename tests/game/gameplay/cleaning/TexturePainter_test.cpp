// The painting helper: lines without their far end, circles, the counting fill and the flood fill,
// with the two edges that used to reach past the picture.
#include "tests/game/gameplay/cleaning/StainWorld.h"

#include "game/gameplay/cleaning/TexturePainter.h"

using namespace gloamwick;

namespace {

class Painter : public gloamwick::testing::StainWorld {
  protected:
    static std::shared_ptr<engine::Texture2D> Blank(int size) {
        auto texture = std::make_shared<engine::Texture2D>(size, size);
        texture->SetPixels32(
            std::vector<engine::Color32>(static_cast<std::size_t>(size * size), engine::Color32(0, 0, 0, 0)));
        return texture;
    }
    static int Painted(const engine::Texture2D& texture) {
        int count = 0;
        for (const auto& pixel : texture.pixelData())
            count += pixel.a > 0 ? 1 : 0;
        return count;
    }
    const engine::Color red{1, 0, 0, 1};
};

} // namespace

TEST_F(Painter, LinesAndCirclesLeaveOutTheFarEnd) {
    auto texture = Blank(10);
    TexturePainter::DrawLine(*texture, 3, 3, 3, 3, red);
    EXPECT_EQ(Painted(*texture), 0);
    TexturePainter::DrawLine(*texture, 0, 5, 4, 5, red); // flipped: texture row 5
    EXPECT_EQ(Painted(*texture), 4);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(texture->GetPixel(x, 5).a, 1.0f) << x;
    EXPECT_EQ(texture->GetPixel(4, 5).a, 0.0f);

    auto circles = Blank(10);
    TexturePainter::FillCircle(*circles, 5, 5, 0, red);
    EXPECT_EQ(Painted(*circles), 0);
    TexturePainter::DrawCircle(*circles, 5, 5, 0, red);
    EXPECT_EQ(Painted(*circles), 1);
    EXPECT_EQ(circles->GetPixel(5, 5).a, 1.0f);
}

TEST_F(Painter, TheCountingFillPaintsOnlyWhereThereIsDirtAndNeverPastTheRightEdge) {
    auto texture = Blank(10);
    EXPECT_EQ(TexturePainter::FillRectCounting(*texture, 2, 2, 4, 4, red), 0);
    EXPECT_EQ(Painted(*texture), 0);
    texture->SetPixel(3, 3, red);
    EXPECT_EQ(TexturePainter::FillRectCounting(*texture, 2, 2, 4, 4, red), 1);
    EXPECT_EQ(Painted(*texture), 16);
    // A block that starts past the right edge is empty instead of a block of negative width.
    EXPECT_EQ(TexturePainter::FillRectCounting(*texture, 12, 5, 4, 4, red), 0);
    EXPECT_FALSE(TexturePainter::AnyDirtyInRect(*texture, 12, 5, 4, 4));
    EXPECT_TRUE(TexturePainter::AnyDirtyInRect(*texture, 0, 2, 4, 4));
}

TEST_F(Painter, TheFloodFillStaysInsideItsRegionAndThePicture) {
    auto texture = Blank(8);
    TexturePainter::DrawLine(*texture, 4, 0, 4, 9, red); // a wall down column 4 (flipped rows 1..8)
    const int wall = Painted(*texture);
    TexturePainter::FloodFill(*texture, 1, 4, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(Painted(*texture), wall + 4 * 8);
    EXPECT_EQ(texture->GetPixel(6, 4).a, 0.0f);
    // Started on its own colour it changes nothing; y = 0 (one row past the top) fills nothing.
    const auto before = texture->pixelData();
    TexturePainter::FloodFill(*texture, 1, 4, engine::Color(0, 1, 0, 1));
    TexturePainter::FloodFill(*texture, 6, 0, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(texture->pixelData(), before);
}
