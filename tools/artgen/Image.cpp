/*
 * Holds the pixel work behind the drawings, from single pixels to a PNG in memory or on disk. At
 * and Set do the bounds checks, so Blit and Outline can run over the edges without their own.
 * WritePng saves just what EncodePng returns.
 */
#include "tools/artgen/Image.h"

#include <stb_image_write.h>

#include <fstream>

namespace gloamwick::artgen {

Rgba Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[std::size_t(y) * width_ + x];
}

void Image::Set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = colour;
}

// Transparent source pixels are copied too, so they erase what lay beneath; there is no blending.
void Image::Blit(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height(); ++sy)
        for (int sx = 0; sx < source.width(); ++sx)
            Set(x + sx, y + sy, source.At(sx, sy));
}

void Image::Outline(Rgba colour) {
    // Neighbours are read from a copy because a rim pixel set in this pass would otherwise count
    // as opaque and spread the rim onwards, right and down.
    const Image before = *this;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (before.At(x, y).a != 0) continue;
            if (before.At(x - 1, y).a || before.At(x + 1, y).a || before.At(x, y - 1).a ||
                before.At(x, y + 1).a)
                Set(x, y, colour);
        }
}

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

std::vector<unsigned char> Image::EncodePng() const {
    std::vector<unsigned char> rgba;
    rgba.reserve(pixels_.size() * 4);
    for (const Rgba& p : pixels_) {
        // Fully transparent pixels carry no colour, so nothing invisible changes the file.
        const Rgba q = p.a == 0 ? Rgba{} : p;
        rgba.insert(rgba.end(), {q.r, q.g, q.b, q.a});
    }
    std::vector<unsigned char> png;
    // The result is not checked here: on failure the callback never runs, and the empty vector
    // makes WritePng return false before it opens the file.
    stbi_write_png_to_func(&AppendBytes, &png, width_, height_, 4, rgba.data(), width_ * 4);
    return png;
}

bool Image::WritePng(const std::filesystem::path& file) const {
    const std::vector<unsigned char> png = EncodePng();
    if (png.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

} // namespace gloamwick::artgen
