// Texts in the picture: TextMesh lines set in every script of the text tables, placed by their
// anchor, from a glyph cache.
#include "tests/support/TestWorld.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Font.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/TextMesh.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"
#include "engine/rendering/sdl/TextDrawer.h"

#include <SDL.h>

#include <algorithm>

using namespace engine;

namespace {

class TextDrawingTest : public gloamwick::testing::TestWorld {
  protected:
    TextDrawingTest() {
        Screen::SetResolution(320, 240);
        // 10 pixels to a unit: the view is 32 × 24 units around the origin.
        auto* camera = Make("Main Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        camera->SetOrthographicSize(12.0f);
        camera->SetBackgroundColor(Color(0, 0, 0, 1));
    }

    ~TextDrawingTest() override { Screen::SetResolution(1024, 768); }

    TextMesh* Label(const std::string& text, TextAnchor anchor, Vector3 at = {0, 0, 0}) {
        GameObject* object = Make("label");
        object->AddComponent<MeshRenderer>();
        auto* mesh = object->AddComponent<TextMesh>();
        mesh->SetText(text);
        mesh->SetFont(font);
        mesh->SetAnchor(anchor);
        mesh->SetCharacterSize(0.125f); // an em of 16 × 0.125 = 2 units, 20 pixels
        mesh->SetColor(Color(1, 1, 0, 1));
        mesh->transform()->SetPosition(at);
        return mesh;
    }

    // The box around every pixel of text colour (yellow-ish: red and green lit, blue dark).
    struct Box {
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
        int pixels = 0;
    };
    Box Ink(SoftwareRenderTarget& target) {
        Box box;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const Color32 p = target.PixelAt(x, y);
                if (p.r < 96 || p.g < 96 || p.b > 64) continue;
                ++box.pixels;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        return box;
    }

    std::shared_ptr<Font> font = std::make_shared<Font>("DejaVu Sans");
};

TEST_F(TextDrawingTest, EveryScriptOfTheTextTablesHasGlyphs) {
    // Latin with accents, Cyrillic, simplified and traditional Chinese.
    for (char32_t c : {U'A', U'é', U'ß', U'Ж', U'я', U'简', U'体', U'繁', U'體'})
        EXPECT_TRUE(FontLibrary::Covers("DejaVu Sans", c)) << "U+" << std::hex << static_cast<int>(c);
    // A family that is not installed falls back to the default chain, with a warning.
    EXPECT_TRUE(FontLibrary::Covers("No Such Font Family", U'中'));
    EXPECT_TRUE(log.Contains("No Such Font Family"));
}

TEST_F(TextDrawingTest, ATextIsDrawnWhereItsAnchorPutsIt) {
    SoftwareRenderTarget target(320, 240);
    // Centred on the origin: the ink is centred on the picture's centre.
    TextMesh* text = Label("Ночь 夜 night", TextAnchor::MiddleCenter);
    Step();
    target.Draw(RenderSystem::BuildFrame());
    Box box = Ink(target);
    ASSERT_GT(box.pixels, 50);
    EXPECT_NEAR((box.left + box.right) / 2.0, 160.0, 3.0);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 120.0, 4.0);
    EXPECT_LE(box.bottom - box.top, 26); // one line of a 20-pixel em

    // Upper left at (-10, 5): the ink starts right and below pixel (60, 70).
    text->SetAnchor(TextAnchor::UpperLeft);
    text->transform()->SetPosition({-10, 5, 0});
    target.Draw(RenderSystem::BuildFrame());
    box = Ink(target);
    EXPECT_GE(box.left, 60);
    EXPECT_LE(box.left, 64);
    EXPECT_GE(box.top, 70);
    EXPECT_LE(box.top, 78);

    // Two lines are twice as tall; lower right puts the box's corner on the point.
    text->SetText("первая\n第二行");
    text->SetAnchor(TextAnchor::LowerRight);
    text->transform()->SetPosition({0, 0, 0});
    target.Draw(RenderSystem::BuildFrame());
    box = Ink(target);
    EXPECT_LE(box.right, 161);
    EXPECT_GE(box.right, 150);
    EXPECT_LE(box.bottom, 121);
    EXPECT_GE(box.bottom - box.top, 30);
}

TEST_F(TextDrawingTest, GlyphsAreRasterisedOncePerFontSizeAndCharacter) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        TextDrawer drawer(renderer);
        drawer.Draw("abc 中", font.get(), 20, 0, {0, 0}, Color::white());
        const std::size_t first = drawer.cachedGlyphs();
        EXPECT_EQ(first, 5u);
        // The same characters in another order, again: nothing new.
        drawer.Draw("cba 中 abc", font.get(), 20, 0, {0, 0}, Color::white());
        EXPECT_EQ(drawer.cachedGlyphs(), first);
        // Another size is another set.
        drawer.Draw("abc", font.get(), 30, 0, {0, 0}, Color::white());
        EXPECT_EQ(drawer.cachedGlyphs(), first + 3);
        EXPECT_EQ(drawer.Measure("ab\nabc", font.get(), 20).y, 2 * drawer.Measure("abc", font.get(), 20).y);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(Utf8, BrokenSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string text;
        std::u32string characters;
    } cases[] = {
        {"a\xC3\xA9", U"aé"},
        {"\xE4\xB8\xAD", U"中"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},                     // cut short
        {"\xE4\xB8z", U"\uFFFD\uFFFDz"},         // a lead byte and a continuation, then a plain byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // an overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.text), c.characters) << c.text;
}

} // namespace
