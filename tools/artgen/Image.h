#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace gloamwick::artgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// An RGBA picture being drawn, rows from the top. Pixels outside it are ignored.
class Image {
  public:
    Image(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba colour);
    // Copies `source` with its top-left corner at (x, y).
    void Blit(const Image& source, int x, int y);
    // Every transparent pixel that touches an opaque one (left, right, up or down) takes `colour`:
    // the dark rim that keeps a small figure readable on any floor.
    void Outline(Rgba colour);
    // The bytes of the PNG file; the same picture always gives the same bytes.
    std::vector<unsigned char> EncodePng() const;
    bool WritePng(const std::filesystem::path& file) const;

  private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

} // namespace gloamwick::artgen
