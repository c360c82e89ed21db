// Assets from the content folder: textures with pixels from the bottom-left, sprites over them,
// text, and kinds other libraries add.
#include "tests/engine/content/ContentTestSupport.h"

#include "engine/content/ArgumentException.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"
#include "engine/content/TextAsset.h"
#include "engine/content/Texture2D.h"

using namespace engine;

namespace {

// A kind of asset as another library would add it.
class Note : public Asset {
  public:
    std::string words;
};
std::shared_ptr<Note> LoadNote(const AssetFile& file) {
    auto note = std::make_shared<Note>();
    note->words = file.text();
    return note;
}
// Ties the type and the ".note" extension to the loader; the Load<Note>("notes/first") below
// depends on it.
GLOAMWICK_ASSET_KIND(Note, ".note", LoadNote);

using Assets = gloamwick::testing::ContentWorld;

// Alpha is compared too, since the half-transparent white pixel differs from an opaque one in
// nothing else.
bool Same(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(Assets, APngTextureCountsRowsFromTheBottomAndItsPixelsCanBeWritten) {
    auto texture = Resources::Load<Texture2D>("textures/quad");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("textures/quad.png"), texture) << "cached";
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->name(), "quad");
    // Rows run upward from the bottom, so a pixel's index is y * width + x. In this 2x2 picture
    // pixels[2] is x 0, y 1: the red at the top left.
    const std::vector<Color32> pixels = texture->GetPixels32();
    // The file's top row is red, green; its bottom row blue, half-transparent white.
    EXPECT_TRUE(Same(pixels[0], Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Same(pixels[1], Color32(255, 255, 255, 128)));
    EXPECT_TRUE(Same(pixels[2], Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Same(Color32(texture->GetPixel(1, 1)), Color32(0, 255, 0, 255)));
    // Both coordinates are clamped to the picture: (5, -3) becomes (1, 0), the half-transparent
    // white of pixels[1].
    EXPECT_TRUE(Same(Color32(texture->GetPixel(5, -3)), Color32(255, 255, 255, 128)))
        << "outside reads the edge";

    texture->SetPixel(0, 0, Color(0, 0, 0, 0));
    texture->SetPixel(7, 7, Color(1, 1, 1, 1)); // outside: dropped
    // Read after the two SetPixel calls, so the step of one checked below belongs to Apply alone.
    const std::uint64_t version = texture->appliedVersion();
    texture->Apply();
    EXPECT_EQ(texture->appliedVersion(), version + 1);
    EXPECT_TRUE(Same(texture->GetPixels32()[0], Color32(0, 0, 0, 0)));
    // A 2x2 texture needs four colours; three are refused.
    EXPECT_THROW(texture->SetPixels32(std::vector<Color32>(3)), ArgumentException);

    // A failed decode must leave the texture as it was, so it starts with a size and a format that
    // can be checked afterwards.
    Texture2D other(1, 1, TextureFormat::ARGB4444, false);
    const std::string garbage = "not a png";
    EXPECT_FALSE(
        other.LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size())));
    EXPECT_EQ(other.width(), 1);
    EXPECT_EQ(other.format(), TextureFormat::ARGB4444);
}

TEST_F(Assets, SpritesComeFromAWholePngOrASpriteFile) {
    auto whole = Resources::Load<Sprite>("textures/quad.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->texture(), Resources::Load<Texture2D>("textures/quad.png")) << "one texture for both";
    // The pivot is in pixels: the middle of a 2x2 picture is (1, 1). The width of 0.02 for 2
    // pixels means 100 pixels to the unit when a sprite is made straight from a PNG.
    EXPECT_EQ(whole->pivot(), Vector2(1, 1));
    EXPECT_FLOAT_EQ(whole->bounds().size().x, 0.02f);

    auto part = Resources::Load<Sprite>("textures/quad.sprite");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->rect().x, 1.0f);
    EXPECT_EQ(part->rect().height, 2.0f);
    EXPECT_EQ(part->pivot(), Vector2(0, 0));
    // With the pivot in the corner the centre is half the size, so the sprite measures 0.5 by 1
    // units. Its 2 pixels of height make 1 unit: 2 pixels to the unit here, not 100.
    EXPECT_EQ(part->bounds().center(), Vector3(0.25f, 0.5f, 0.0f));
    // This rectangle runs from 1 to 3 both ways, past the edge of a 2x2 texture.
    EXPECT_THROW(Sprite::Create(part->texture(), Rect(1, 1, 2, 2), Vector2(0.5f, 0.5f)), ArgumentException);
}

TEST_F(Assets, TextOtherKindsAndMissingOnes) {
    auto text = Resources::Load<TextAsset>("text/readme");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello lanterns\n") << "without the byte-order mark";
    auto note = Resources::Load<Note>("notes/first");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->words, "a note\n");

    EXPECT_EQ(Resources::Load<Texture2D>("textures/none"), nullptr);
    // A path that climbs out with ".." answers null, the same as a missing asset.
    EXPECT_EQ(Resources::Load<TextAsset>("../CMakeLists.txt"), nullptr)
        << "nothing outside the content folder";
    // Asking for a text file as a texture answers null and does not throw.
    EXPECT_EQ(Resources::Load<Texture2D>("text/readme.txt"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0) << "a missing asset is no error";
}

} // namespace
