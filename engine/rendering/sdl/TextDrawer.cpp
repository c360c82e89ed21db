/*
 * Sets UTF-8 text with SDL_ttf fonts found through fontconfig and draws it glyph by glyph.
 * FontLibrary turns a family name into a chain of font files and opens them by size, sharing both
 * results across the process. Each TextDrawer keeps its own glyph textures, as these belong to one
 * renderer. Layout decodes the text, fetches glyphs through GlyphFor and leaves the lines in
 * scratch_, where Measure and Draw pick them up; a further Layout call overwrites them.
 */
#include "engine/rendering/sdl/TextDrawer.h"

#include "engine/Debug.h"
#include "engine/rendering/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {

namespace {

// State shared by all text drawers, living until the process ends. The destructor closes the fonts
// before TTF_Quit, since they must not outlive the library that made them.
struct Library {
    bool ready = false;
    bool fontconfigUsed = false;
    std::map<std::string, std::vector<std::string>> chains;  // by family
    std::map<std::pair<std::string, int>, TTF_Font*> opened; // by file and pixel size
    std::set<std::string> broken;                            // files reported once
    ~Library() {
        for (auto& [key, font] : opened)
            if (font != nullptr) TTF_CloseFont(font);
        if (ready) TTF_Quit();
        if (fontconfigUsed) FcFini();
    }
};

Library& L() {
    static Library library;
    // The rasteriser starts at the first use. A failed start is logged and not tried again.
    if (!library.ready) {
        if (TTF_Init() != 0)
            Debug::LogError(std::string("Text: cannot start the font rasteriser: ") + TTF_GetError());
        library.ready = true;
    }
    return library;
}

// The best installed font for a fontconfig pattern ("DejaVu Sans", ":lang=zh-cn"), with its family.
bool Match(const std::string& pattern, std::string& file, std::string& family) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (wanted == nullptr) return false;
    // Both substitutions must come before FcFontMatch: they apply the user's configuration and
    // fill in what the pattern leaves open. The match is the closest font, not necessarily the one
    // named, which is why the family found is handed back too.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    if (found == nullptr) return false;
    FcChar8* path = nullptr;
    FcChar8* name = nullptr;
    const bool ok = FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch;
    if (ok) {
        // The strings belong to the pattern, so they are copied before it is destroyed.
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetString(found, FC_FAMILY, 0, &name) == FcResultMatch)
            family = reinterpret_cast<const char*>(name);
    }
    FcPatternDestroy(found);
    return ok;
}

// Ignores case for ASCII letters. The casts matter because tolower is undefined for negative char
// values.
bool SameFamily(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Anchors number a three by three grid row by row from the upper left: 5 gives column 5 % 3 = 2
// and row 5 / 3 = 1, the middle of the right side.
int AnchorColumn(int anchor) {
    return anchor % 3; // 0 left, 1 centre, 2 right
}
int AnchorRow(int anchor) {
    return anchor / 3; // 0 upper, 1 middle, 2 lower
}

// PixelSize caps glyphs at this size, which bounds the textures; larger text is set at 512.
constexpr int kMaxPixels = 512;

} // namespace

// Lists the files to search for a glyph, in order of preference: the family asked for, the default
// sans-serif, then fonts for simplified and traditional Chinese. The result is kept per family, so
// warnings appear once for each, and std::map keeps the returned reference valid while other
// families are added.
const std::vector<std::string>& FontLibrary::Chain(const std::string& family) {
    Library& lib = L();
    if (auto it = lib.chains.find(family); it != lib.chains.end()) return it->second;
    std::vector<std::string> chain;
    lib.fontconfigUsed = true;
    auto add = [&](const std::string& pattern, const std::string& wantedFamily) {
        std::string file, found;
        if (!Match(pattern, file, found)) return;
        if (!wantedFamily.empty() && !SameFamily(found, wantedFamily))
            Debug::LogWarning("Text: no installed font is named \"" + wantedFamily +
                              "\"; its texts are set in \"" + found + "\"");
        // Several patterns often lead to the same file; keeping the first place avoids asking one
        // font twice.
        if (std::find(chain.begin(), chain.end(), file) == chain.end()) chain.push_back(file);
    };
    if (!family.empty()) add(family, family);
    add("sans-serif", "");
    add(":lang=zh-cn", "");
    add(":lang=zh-tw", "");
    if (chain.empty()) Debug::LogError("Text: no font is installed; texts are not drawn");
    return lib.chains.emplace(family, std::move(chain)).first->second;
}

TTF_Font* FontLibrary::Open(const std::string& file, int pixels) {
    Library& lib = L();
    const auto key = std::make_pair(file, pixels);
    if (auto it = lib.opened.find(key); it != lib.opened.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    // A failed open is stored as null below, so that file and size are not tried again. The set
    // limits the message to one per file, whatever sizes are asked for.
    if (font == nullptr && lib.broken.insert(file).second)
        Debug::LogError("Text: cannot read the font " + file + ": " + TTF_GetError());
    lib.opened.emplace(key, font);
    return font;
}

bool FontLibrary::Covers(const std::string& family, char32_t character) {
    // Which characters a font has does not depend on its size, so a fixed one will do.
    for (const std::string& file : Chain(family))
        if (TTF_Font* font = Open(file, Font::kDefaultSize);
            font != nullptr && TTF_GlyphIsProvided32(font, character))
            return true;
    return false;
}

// Bad input never stops the decoding: a byte that starts no valid sequence yields U+FFFD and
// decoding resumes at the next byte. For example, C3 A9 gives (3 << 6) | 0x29 = U+00E9.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Checks that the last continuation byte lies inside the text, so a sequence cut off at
        // the end is not read past it.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        // The least value that needs each number of extra bytes; anything lower is an overlong
        // form. C0 80 decodes to 0, below 0x80, so C0 becomes U+FFFD, and the stray 80 then
        // becomes another.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Must run while the renderer still exists. The fonts stay open in the shared library.
TextDrawer::~TextDrawer() {
    for (auto& [key, glyph] : glyphs_)
        if (glyph.texture != nullptr) SDL_DestroyTexture(glyph.texture);
}

const TextDrawer::Glyph& TextDrawer::GlyphFor(const std::vector<std::string>& chain, int pixels,
                                              char32_t character) {
    // The first file is enough to stand for the chain, because Chain appends the same fallbacks
    // after every family.
    std::string key = chain.empty() ? std::string() : chain.front();
    key += '\n';
    key += std::to_string(pixels);
    key += '\n';
    key += std::to_string(static_cast<std::uint32_t>(character));
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // The entry is stored before anything can fail, so a glyph that cannot be made stays cached as
    // an empty one. Layout keeps pointers to entries, so they must not move when others are added.
    Glyph& glyph = glyphs_[key];
    // The first font of the chain that has the character sets it; none has it: the first draws its
    // missing-glyph box.
    TTF_Font* primary = nullptr;
    TTF_Font* font = nullptr;
    for (const std::string& file : chain) {
        TTF_Font* candidate = FontLibrary::Open(file, pixels);
        if (candidate == nullptr) continue;
        if (primary == nullptr) primary = candidate;
        if (TTF_GlyphIsProvided32(candidate, character) != 0) {
            font = candidate;
            break;
        }
    }
    if (font == nullptr) font = primary;
    if (font == nullptr) return glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, character, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    // Set before the early return below: a space has no picture but still moves the pen.
    glyph.advance = advance;
    if (maxX <= minX || maxY <= minY) return glyph; // nothing to see
    // Rendered in white so that the colour modulation in Draw can give one cached picture any
    // colour.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, character, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return glyph;
    glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    glyph.width = surface->w;
    glyph.height = surface->h;
    SDL_FreeSurface(surface);
    if (glyph.texture != nullptr) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
    // The picture spans the font's height from its ascent; a fallback font's baseline is moved onto
    // the primary's.
    glyph.offsetX = std::min(0, minX);
    // With ascents of 20 for the primary and 24 for the fallback, the offset is -4: the picture
    // starts 4 pixels higher and its baseline falls at 20, like the primary's.
    glyph.offsetY = primary != nullptr ? TTF_FontAscent(primary) - TTF_FontAscent(font) : 0;
    return glyph;
}

int TextDrawer::PixelSize(float pixels) {
    // Rounds to a whole size, as glyphs are cached per integer size: 12.5 gives 13, 0.2 gives 1
    // and 900 gives 512.
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxPixels);
}

// Splits the text into lines of glyphs and sums their advances, without kerning. There is at least
// one line, even for empty text, and a trailing newline adds an empty one.
void TextDrawer::Layout(std::string_view text, const Font* font, int pixels, int& lineSkip, int& boxWidth) {
    std::vector<Line>& lines = scratch_;
    const std::vector<std::string>& chain =
        FontLibrary::Chain(font != nullptr ? font->name() : std::string());
    lines.clear();
    lines.emplace_back();
    // Stands in for the line height when no font can be opened.
    lineSkip = pixels;
    if (!chain.empty())
        if (TTF_Font* primary = FontLibrary::Open(chain.front(), pixels))
            lineSkip = TTF_FontLineSkip(primary);
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        // Dropped so that Windows line ends break once and leave no glyph behind.
        if (c == U'\r') continue;
        const Glyph& glyph = GlyphFor(chain, pixels, c);
        lines.back().glyphs.push_back(&glyph);
        lines.back().width += glyph.advance;
    }
    boxWidth = 0;
    for (const Line& line : lines)
        boxWidth = std::max(boxWidth, line.width);
}

Vector2 TextDrawer::Measure(std::string_view text, const Font* font, float pixels) {
    int lineSkip = 0, width = 0;
    Layout(text, font, PixelSize(pixels), lineSkip, width);
    // Two lines with a line skip of 20 measure 40 high, and empty text is one line high.
    return {static_cast<float>(width), static_cast<float>(lineSkip * static_cast<int>(scratch_.size()))};
}

void TextDrawer::Draw(std::string_view text, const Font* font, float pixels, int anchor, Vector2 at,
                      Color color) {
    // Written as a negated comparison so that a NaN size is refused as well.
    if (text.empty() || !(pixels >= 0.5f)) return;
    int lineSkip = 0, boxWidth = 0;
    Layout(text, font, PixelSize(pixels), lineSkip, boxWidth);
    const int boxHeight = lineSkip * static_cast<int>(scratch_.size());
    const int column = AnchorColumn(anchor), row = AnchorRow(anchor);
    // Moves the box by halves of its width: one 100 wide starts at at.x for the left column, 50
    // before it for the centre and 100 before it for the right. The rows work likewise with the
    // height.
    const float left = at.x - static_cast<float>(boxWidth) * 0.5f * static_cast<float>(column);
    const float top = at.y - static_cast<float>(boxHeight) * 0.5f * static_cast<float>(row);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const Uint8 r = byte(color.r), g = byte(color.g), b = byte(color.b), a = byte(color.a);
    // Shorter lines are aligned inside the box by the same column: one of width 60 in a box of 100
    // starts 20 further in when centred, and 40 when set to the right.
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        const Line& line = scratch_[i];
        // Whole pixels, so a glyph is copied one to one and a window matches a screenshot.
        float pen =
            std::round(left + static_cast<float>(boxWidth - line.width) * 0.5f * static_cast<float>(column));
        const float y = std::round(top + static_cast<float>(lineSkip) * static_cast<float>(i));
        for (const Glyph* glyph : line.glyphs) {
            if (glyph->texture != nullptr) {
                const SDL_FRect dst{pen + static_cast<float>(glyph->offsetX),
                                    y + static_cast<float>(glyph->offsetY), static_cast<float>(glyph->width),
                                    static_cast<float>(glyph->height)};
                // The glyph's texture is shared by texts of different colours, so the tint is set
                // anew before each copy.
                SDL_SetTextureColorMod(glyph->texture, r, g, b);
                SDL_SetTextureAlphaMod(glyph->texture, a);
                SDL_RenderCopyF(renderer_, glyph->texture, nullptr, &dst);
            }
            // Applied to glyphs without a picture too, which is how spaces take up room.
            pen += static_cast<float>(glyph->advance);
        }
    }
}

} // namespace engine
