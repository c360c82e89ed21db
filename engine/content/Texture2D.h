#pragma once
#include "engine/Asset.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// The engine's texture formats by number. Pixels are always kept as RGBA bytes; the format is
// what the texture was asked to be.
enum class TextureFormat {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    RGBA4444 = 13
};

// A picture with readable and writable pixels, row by row from the bottom-left corner. Plain data:
// a renderer uploads it when Apply has moved appliedVersion on.
class Texture2D : public Asset {
  public:
    // ArgumentException for a size below 1 or beyond 16384 on a side.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    bool isReadable() const { return readable_; }

    // Coordinates outside the picture read the nearest edge pixel; writes outside are dropped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    std::vector<Color32> GetPixels32() const;
    // ArgumentException unless there is exactly one colour per pixel.
    void SetPixels32(std::span<const Color32> colors);
    // The pixels without a copy, for renderers.
    const std::vector<Color32>& pixelData() const { return pixels_; }

    // Replaces size and pixels with a PNG image's. False (and the texture as it was) when the
    // bytes are not an image or it is too large.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    // Hands the pixels to the renderer; afterwards they can no longer be read or written if asked.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    std::uint64_t appliedVersion() const { return appliedVersion_; }

  private:
    void RequireReadable() const;

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = true;
    FilterMode filterMode_ = FilterMode::Bilinear;
    bool readable_ = true;
    std::uint64_t appliedVersion_ = 0;
    std::vector<Color32> pixels_;
};

} // namespace engine
