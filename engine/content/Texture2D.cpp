/*
 * Holds a picture as one array of RGBA pixels, fills it from colours or an encoded image, and
 * loads .png content through the same decoding. Pixel access and LoadImage first pass
 * RequireReadable, which throws once Apply has closed the texture. Changing pixels does not move
 * appliedVersion, so Apply has to follow the changes before a renderer can notice them.
 */
#include "engine/content/Texture2D.h"

#include "engine/content/ArgumentException.h"
#include "engine/content/AssetKinds.h"

#include <stb_image.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
constexpr int kMaxSide = 16384;
// A second limit beside the side length: 16384 x 4096 just fits, while 16384 x 16384 would be four
// times too many pixels.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;
} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(width), height_(height), format_(format), mipChain_(mipChain) {
    // The product is taken in long long, so it cannot overflow before it is compared.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        throw ArgumentException("Texture has out of range width / height (" + std::to_string(width) + " x " +
                                std::to_string(height) + ")");
    pixels_.assign(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 0));
}

void Texture2D::RequireReadable() const {
    if (!readable_)
        throw std::logic_error("Texture '" + name() +
                               "' is not readable, the memory for it is not accessible from scripts.");
}

Color Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return Color(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    RequireReadable();
    // Unlike GetPixel this does not clamp, as that would paint over edge pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = Color32(color);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    RequireReadable();
    return pixels_;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    RequireReadable();
    if (colors.size() != pixels_.size())
        throw ArgumentException("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                                std::to_string(pixels_.size()) + " pixels");
    std::copy(colors.begin(), colors.end(), pixels_.begin());
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    RequireReadable();
    // stb_image takes the length as an int, so a larger size must be refused before the cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Reads just the header, so an oversized image is refused before memory is spent on decoding
    // it.
    if (stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) == 0) return false;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels)
        return false;
    // The final 4 asks for four channels whatever the file has, which the row arithmetic below
    // relies on.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (data == nullptr) return false;
    // Files store the top row first; the engine counts rows from the bottom.
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    // With h = 3, y = 0 copies file row 2 and y = 2 copies file row 0.
    for (int y = 0; y < h; ++y) {
        const stbi_uc* row = data + static_cast<std::size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * w + x] =
                Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
    }
    stbi_image_free(data);
    // The members change only after decoding has succeeded, so each return of false above leaves
    // the texture intact.
    width_ = w;
    height_ = h;
    format_ = TextureFormat::ARGB32;
    pixels_ = std::move(pixels);
    return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    ++appliedVersion_;
    if (makeNoLongerReadable) readable_ = false;
}

namespace {
std::shared_ptr<Texture2D> LoadPng(const AssetFile& file) {
    // The constructor refuses an empty size, so a 1 x 1 texture stands in until LoadImage replaces
    // it.
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (!texture->LoadImage(file.bytes())) {
        const char* reason = stbi_failure_reason();
        file.Fail("", std::string("not a PNG image the engine can read") +
                          (reason ? std::string(" (") + reason + ")" : ""));
    }
    texture->Apply();
    return texture;
}
} // namespace

GLOAMWICK_ASSET_KIND(Texture2D, ".png", LoadPng);

} // namespace engine
