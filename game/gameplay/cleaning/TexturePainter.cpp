/*
 * Draws shapes into a texture's pixels and counts or detects dirty pixels in a block. Lines,
 * circles and rectangle outlines all end in SetPixelFlippedSized, which turns a y counted from the
 * top into a texture row; FillRect and the flood fill do their own conversion, and the two dirt
 * tests take texture rows directly. A pixel is dirty when its alpha reaches the palette's
 * threshold. The class keeps no state between calls, and only FillRectCounting calls Apply itself,
 * so after other drawing the caller has to do it.
 */
#include "game/gameplay/cleaning/TexturePainter.h"

#include "engine/content/Texture2D.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace gloamwick {

namespace {

// Without a palette the threshold is 0, so even a fully transparent pixel counts as dirty.
float DirtThreshold() {
    const ColorPalette* palette = GameManager::ColorPalette();
    return palette != nullptr ? palette->DirtyAlphaThreshold : 0.0f;
}

// Compares the squared distance over all four channels, so the limit is a distance of about
// 0.00001. One 8-bit step is about 0.004, so colours that differ by a single step in one channel
// are still told apart.
bool Same(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

// The block of the counting rules: its bottom row from its centre, cut at the right and top edges.
struct Block {
    int x, y, w, h;
};
// With a height of 64, y = 60 and h = 10 give a bottom row of 55, and h is cut to 9 so that the
// block ends at row 63. A block starting at x = 70 in a texture 64 wide gets w = 0. Negative
// starts are not moved or cut: y = 2 with h = 10 gives a bottom row of -3.
Block CountingBlock(const engine::Texture2D& texture, int x, int y, int w, int h) {
    y -= static_cast<int>(static_cast<float>(h) * 0.5f);
    if (x + w > texture.width()) w = std::clamp(texture.width() - x, 0, texture.width());
    if (y + h > texture.height()) h = std::clamp(texture.height() - y, 0, texture.height());
    return {x, y, std::max(0, w), std::max(0, h)};
}

} // namespace

void TexturePainter::SetPixelFlipped(engine::Texture2D& texture, int x, int y, engine::Color colour) {
    SetPixelFlippedSized(texture, x, y, texture.width(), texture.height(), colour);
}

void TexturePainter::SetPixelFlippedSized(engine::Texture2D& texture, int x, int y, int width, int height,
                                          engine::Color colour) {
    // With a height of 64, y = 1 lands on row 63, the top one, and y = 64 on row 0. That is why y
    // == height has to pass this test.
    if (x < 0 || y < 0 || x > width || y > height) return;
    // Points on the far edges reach the texture's own handling of writes outside it (dropped).
    texture.SetPixel(x, height - y, colour);
}

void TexturePainter::DrawLine(engine::Texture2D& texture, int x0, int y0, int x1, int y1,
                              engine::Color colour) {
    const int width = texture.width(), height = texture.height();
    // The loop runs along the longer axis, whichever it is, so each step paints one pixel and a
    // steep line has no gaps.
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    int aStart = steep ? y0 : x0, bStart = steep ? x0 : y0;
    int aEnd = steep ? y1 : x1, bEnd = steep ? x1 : y1;
    // The loop only counts upwards, so the ends are put in order, and b is swapped along with a to
    // keep each point's coordinates together. The end left undrawn is therefore the one with the
    // larger major coordinate, not necessarily the second one passed in.
    if (aStart > aEnd) {
        Swap(aStart, aEnd);
        Swap(bStart, bEnd);
    }
    const int dA = aEnd - aStart, dB = std::abs(bEnd - bStart);
    const int step = bEnd > bStart ? 1 : -1;
    // dA is the larger of the two spans, so 0 means that both ends are the same point.
    if (dA <= 0) return;
    // Integer error stepping, with no fractions. From (0, 0) to (4, 2), dA is 4, dB is 2 and the
    // error starts at 2; it falls below 0 after a = 1 and a = 3, so the points are (0, 0), (1, 0),
    // (2, 1) and (3, 1).
    int error = dA / 2;
    int b = bStart;
    for (int a = aStart; a < aEnd; ++a) {
        if (steep)
            SetPixelFlippedSized(texture, b, a, width, height, colour);
        else
            SetPixelFlippedSized(texture, a, b, width, height, colour);
        error -= dB;
        if (error < 0) {
            b += step;
            error += dA;
        }
    }
}

void TexturePainter::DrawLine(engine::Texture2D& texture, engine::Vector2 from, engine::Vector2 to,
                              engine::Color colour) {
    // The casts cut towards zero: 3.9 becomes 3 and -0.5 becomes 0.
    DrawLine(texture, static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x),
             static_cast<int>(to.y), colour);
}

void TexturePainter::DrawLine(engine::Texture2D& texture, engine::Vector3 from, engine::Vector3 to,
                              engine::Color colour) {
    DrawLine(texture, engine::Vector2(from.x, from.y), engine::Vector2(to.x, to.y), colour);
}

namespace {

// Walks one eighth of a circle with integers only, from (radius, 0) to the diagonal, and leaves
// the mirroring to plot. d tells whether the next point would lie outside the circle, in which
// case x shrinks by one. Radius 3 gives (3, 0), (3, 1) and (2, 2); radius 0 gives the single point
// (0, 0); a negative radius gives nothing.
template <class Plot> void Midpoint(int radius, Plot&& plot) {
    if (radius < 0) return;
    int x = radius, y = 0, d = 1 - radius;
    do {
        plot(x, y);
        ++y;
        if (d < 0) {
            d += 2 * y + 1;
        } else {
            --x;
            d += 2 * (y - x) + 2;
        }
    } while (x >= y);
}

} // namespace

void TexturePainter::DrawCircle(engine::Texture2D& texture, int cx, int cy, int radius,
                                engine::Color colour) {
    // Each point is mirrored into all eight octants. On the axes and diagonals some mirrors
    // coincide, which only writes the same colour twice.
    Midpoint(radius, [&](int x, int y) {
        SetPixelFlipped(texture, cx + x, cy + y, colour);
        SetPixelFlipped(texture, cx + y, cy + x, colour);
        SetPixelFlipped(texture, cx - x, cy + y, colour);
        SetPixelFlipped(texture, cx - y, cy + x, colour);
        SetPixelFlipped(texture, cx - x, cy - y, colour);
        SetPixelFlipped(texture, cx - y, cy - x, colour);
        SetPixelFlipped(texture, cx + x, cy - y, colour);
        SetPixelFlipped(texture, cx + y, cy - x, colour);
    });
}

void TexturePainter::FillCircle(engine::Texture2D& texture, int cx, int cy, int radius,
                                engine::Color colour) {
    // Joins mirrored points with horizontal lines instead of plotting them. DrawLine leaves out
    // the right end, so with radius 3 the centre row runs from cx - 3 to cx + 2, and radius 0
    // paints nothing.
    Midpoint(radius, [&](int x, int y) {
        DrawLine(texture, cx + x, cy + y, cx - x, cy + y, colour);
        DrawLine(texture, cx + y, cy + x, cx - y, cy + x, colour);
        DrawLine(texture, cx - x, cy - y, cx + x, cy - y, colour);
        DrawLine(texture, cx - y, cy - x, cx + y, cy - x, colour);
    });
}

void TexturePainter::DrawRect(engine::Texture2D& texture, engine::Rect rect, engine::Color colour) {
    const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    // The sides lie on x, x + w, y and y + h, so the outline reaches one column and one row
    // further than the area FillRect paints for the same rectangle.
    DrawLine(texture, x, y, x, y + h, colour);
    DrawLine(texture, x, y + h, x + w, y + h, colour);
    DrawLine(texture, x + w, y + h, x + w, y, colour);
    DrawLine(texture, x + w, y, x, y, colour);
}

void TexturePainter::FillRect(engine::Texture2D& texture, engine::Rect rect, engine::Color colour) {
    const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    // With a height of 64, y = 0 and h = 5 give bottom = 59, so rows 59 to 63 are filled, up
    // against the top edge.
    const int bottom = texture.height() - y - h;
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
            texture.SetPixel(x + column, bottom + row, colour);
}

int TexturePainter::FillRectCounting(engine::Texture2D& texture, int x, int y, int w, int h,
                                     engine::Color colour) {
    // A block starting past the right or top edge is empty, not of negative size.
    const Block block = CountingBlock(texture, x, y, w, h);
    const float threshold = DirtThreshold();
    int count = 0;
    for (int row = 0; row < block.h; ++row)
        for (int column = 0; column < block.w; ++column)
            if (texture.GetPixel(block.x + column, block.y + row).a >= threshold) ++count;
    // Counting is finished before anything is painted, so a block without dirt is neither changed
    // nor uploaded.
    if (count < 1) return 0;
    for (int row = 0; row < block.h; ++row)
        for (int column = 0; column < block.w; ++column)
            texture.SetPixel(block.x + column, block.y + row, colour);
    texture.Apply();
    return count;
}

bool TexturePainter::AnyDirtyInRect(const engine::Texture2D& texture, int x, int y, int w, int h) {
    const Block block = CountingBlock(texture, x, y, w, h);
    const float threshold = DirtThreshold();
    // Stops at the first dirty pixel; an empty block has none and gives false.
    for (int row = 0; row < block.h; ++row)
        for (int column = 0; column < block.w; ++column)
            if (texture.GetPixel(block.x + column, block.y + row).a >= threshold) return true;
    return false;
}

void TexturePainter::FloodFill(engine::Texture2D& texture, int x, int y, engine::Color colour) {
    const int width = texture.width(), height = texture.height();
    const int row = height - y;
    // y = 0 names the row above the top one: there is nothing to fill there.
    if (x < 0 || x >= width || row < 0 || row >= height) return;
    // The fill works on a copy, and the texture changes only when the finished grid is written
    // back. The initialiser follows the field order, height before width; swapping them would give
    // Get and Set the wrong row length.
    PixelGrid grid{{}, height, width};
    grid.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (const engine::Color32& pixel : texture.pixelData())
        grid.pixels.push_back(engine::Color(pixel));
    const engine::Color target = grid.Get(x, row);
    // If the two colours matched, painted pixels would still look like the target and be queued
    // again and again.
    if (Same(target, colour)) return;
    grid.Set(x, row, colour);
    std::deque<IntPoint> queue{{x, row}};
    long long iterations = 0;
    const long long cap = static_cast<long long>(width) * height;
    // A pixel is painted when it is queued, not when it is taken out, so neighbours reaching it
    // later no longer match and it enters the queue once.
    const auto visit = [&](int px, int py) {
        if (!Same(grid.Get(px, py), target)) return;
        grid.Set(px, py, colour);
        queue.push_back({px, py});
    };
    while (!queue.empty()) {
        // Each pixel is queued at most once, so a normal fill stays within width * height passes.
        // Leaving here would drop the copy and keep the texture as it was.
        if (++iterations > cap) return;
        const IntPoint p = queue.front();
        queue.pop_front();
        if (p.x > 0) visit(p.x - 1, p.y);
        if (p.x < width - 1) visit(p.x + 1, p.y);
        if (p.y > 0) visit(p.x, p.y - 1);
        if (p.y < height - 1) visit(p.x, p.y + 1);
    }
    std::vector<engine::Color32> pixels;
    pixels.reserve(grid.pixels.size());
    for (const engine::Color& c : grid.pixels)
        pixels.push_back(engine::Color32(c));
    texture.SetPixels32(pixels);
}

void TexturePainter::Swap(int& a, int& b) {
    std::swap(a, b);
}

} // namespace gloamwick
