#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font;

// Where a text is set: the font files found for a family through the system's font configuration,
// the family's own file first, then fonts for the scripts it may lack (simplified and traditional
// Chinese), then the default sans-serif. Shared by every renderer; opened sizes are kept.
class FontLibrary {
  public:
    // The chain of a family ("" for the default sans-serif). A family that is not installed is
    // reported once and falls back to the default; a font file that cannot be opened is reported
    // once and skipped.
    static const std::vector<std::string>& Chain(const std::string& family);
    // The file at a pixel size, or nullptr when it cannot be opened.
    static TTF_Font* Open(const std::string& file, int pixels);
    // Whether some font of the family's chain has a glyph for `character`.
    static bool Covers(const std::string& family, char32_t character);
};

// Sets texts with SDL2_ttf and draws them with one renderer. Each glyph is rasterised once per font,
// size and character and kept as a texture, so a frame of text (changing texts too) costs copies only.
class TextDrawer {
  public:
    explicit TextDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    // Draws `text` (UTF-8, lines split at '\n') with the em `pixels` tall, in `color`, placed by
    // `anchor` (a TextAnchor: upper/middle/lower, left/center/right) on `at` (pixels, y down); each
    // line is aligned by the anchor's side.
    void Draw(std::string_view text, const Font* font, float pixels, int anchor, Vector2 at, Color color);
    // The box the text takes, in pixels.
    Vector2 Measure(std::string_view text, const Font* font, float pixels);

    std::size_t cachedGlyphs() const { return glyphs_.size(); }

  private:
    struct Glyph {
        SDL_Texture* texture = nullptr; // none: nothing to see (a space)
        int width = 0, height = 0;
        int offsetX = 0, offsetY = 0; // from the pen on the line's top to the texture's corner
        int advance = 0;
    };
    struct Line {
        std::vector<const Glyph*> glyphs;
        int width = 0;
    };
    const Glyph& GlyphFor(const std::vector<std::string>& chain, int pixels, char32_t character);
    // Lays the text out into scratch_: its lines, their height and the widest line's width.
    void Layout(std::string_view text, const Font* font, int pixels, int& lineSkip, int& boxWidth);
    static int PixelSize(float pixels);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Glyph> glyphs_; // by family, size and character
    std::vector<Line> scratch_;
};

// The characters of UTF-8 text; a broken sequence gives U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace engine
