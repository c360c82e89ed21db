#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class Texture2D;
}

namespace gloamwick {

// Drawing on textures: points, lines, circles, rectangles and a flood fill, and two rectangle tests
// by the stains' dirt rule. "Flipped" operations count y from the top edge (a point (x, y) lands on
// texture row height - y); the others use the texture's rows from the bottom. Nothing is uploaded
// unless an operation says so.
class TexturePainter {
  public:
    struct IntPoint {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    // The pixels of a texture, rows from the bottom, for the flood fill.
    struct PixelGrid {
        std::vector<engine::Color> pixels;
        int height = 0;
        int width = 0;
        engine::Color Get(int x, int y) const { return pixels.at(static_cast<std::size_t>(x + y * width)); }
        void Set(int x, int y, engine::Color colour) {
            pixels.at(static_cast<std::size_t>(x + y * width)) = colour;
        }
    };

    static void SetPixelFlipped(engine::Texture2D& texture, int x, int y, engine::Color colour);
    static void SetPixelFlippedSized(engine::Texture2D& texture, int x, int y, int width, int height,
                                     engine::Color colour);
    // The far end of the major axis is left out: a zero-length line draws nothing.
    static void DrawLine(engine::Texture2D& texture, int x0, int y0, int x1, int y1, engine::Color colour);
    static void DrawLine(engine::Texture2D& texture, engine::Vector2 from, engine::Vector2 to,
                         engine::Color colour);
    static void DrawLine(engine::Texture2D& texture, engine::Vector3 from, engine::Vector3 to,
                         engine::Color colour);
    static void DrawCircle(engine::Texture2D& texture, int cx, int cy, int radius, engine::Color colour);
    static void FillCircle(engine::Texture2D& texture, int cx, int cy, int radius, engine::Color colour);
    static void DrawRect(engine::Texture2D& texture, engine::Rect rect, engine::Color colour);
    // Hangs down from its top edge y (flipped); the caller keeps it inside the texture.
    static void FillRect(engine::Texture2D& texture, engine::Rect rect, engine::Color colour);
    // Texture rows, y the block's vertical centre: the dirty pixels in the block (cut at the right
    // and top edges, empty past them); when there are any, the whole block is painted and uploaded.
    static int FillRectCounting(engine::Texture2D& texture, int x, int y, int w, int h, engine::Color colour);
    static bool AnyDirtyInRect(const engine::Texture2D& texture, int x, int y, int w, int h);
    // Four-neighbour fill from (x, y) (flipped); a start outside the texture fills nothing. Not uploaded.
    static void FloodFill(engine::Texture2D& texture, int x, int y, engine::Color colour);

    static void Swap(int& a, int& b);
    static int FlipY(int height, int y) { return height - y; }
    static int FlipY(int height, float y) { return height - static_cast<int>(y); }
};

} // namespace gloamwick
