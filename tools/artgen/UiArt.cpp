#include "tools/artgen/UiArt.h"

#include "tools/artgen/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gloamwick::artgen {

namespace {

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0f, 1.0f)));
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// A square frame with rounded corners: a dark rim, a lighter inner line and a fill, all fixed
// `border` pixels wide so that the sliced middle is plain.
Image Frame(int size, int corner, Rgba rim, Rgba line, Rgba fill) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = std::max(0, std::max(corner - x, x - (size - 1 - corner)));
            const int dy = std::max(0, std::max(corner - y, y - (size - 1 - corner)));
            const float out = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            if (out > static_cast<float>(corner) + 0.5f) continue;
            const int edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
            const float depth = static_cast<float>(corner) - out;
            Rgba c = fill;
            if (edge < 2 || depth < 1.5f)
                c = rim;
            else if (edge < 3 || depth < 2.5f)
                c = line;
            image.Set(x, y, c);
        }
    return image;
}

// The dusk over the rooftops: a sky from deep blue to ember, a row of roofs, lit windows.
Image Backdrop(int width, int height) {
    Image image(width, height);
    const Rgba top{18, 20, 44, 255}, low{92, 52, 70, 255}, roof{12, 12, 22, 255}, lamp{242, 196, 104, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, Mix(top, low, static_cast<float>(y) / static_cast<float>(height)));
    // Roofs: steps of fixed heights, the same every run.
    const int heights[] = {34, 46, 40, 58, 38, 50, 44, 62, 36, 48};
    const int span = width / 10;
    for (int i = 0; i < 10; ++i) {
        const int h = heights[i];
        for (int y = height - h; y < height; ++y)
            for (int x = i * span; x < (i + 1) * span; ++x) {
                const int peak = std::abs(x - (i * span + span / 2));
                if (y < height - h + peak / 3) continue;
                image.Set(x, y, roof);
            }
        // Two windows per house, lit.
        for (int w = 0; w < 2; ++w) {
            const int wx = i * span + 5 + w * (span / 2), wy = height - h / 2;
            for (int y = wy; y < wy + 5; ++y)
                for (int x = wx; x < wx + 4; ++x)
                    image.Set(x, y, lamp);
        }
    }
    return image;
}

ArtFile SlicedSprite(const std::string& path, int border) {
    const std::string b = std::to_string(border);
    const std::string text = "{\"texture\": {\"asset\": \"" + path + ".png\"}, \"border\": {\"left\": " + b +
                             ", \"bottom\": " + b + ", \"right\": " + b + ", \"top\": " + b + "}}\n";
    return {path + ".sprite", std::vector<unsigned char>(text.begin(), text.end())};
}

} // namespace

std::vector<ArtFile> UiArt::Menus() {
    std::vector<ArtFile> files;
    auto add = [&files](const std::string& path, const Image& image, int border) {
        files.push_back({path + ".png", image.EncodePng()});
        files.push_back(SlicedSprite(path, border));
    };
    add("art/ui/panel", Frame(24, 6, {8, 8, 16, 255}, {120, 104, 150, 255}, {30, 28, 52, 236}), 8);
    add("art/ui/entry", Frame(24, 5, {10, 10, 18, 255}, {214, 170, 70, 255}, {54, 46, 80, 255}), 7);
    add("art/ui/bar", Frame(12, 3, {10, 10, 18, 255}, {70, 64, 96, 255}, {70, 64, 96, 255}), 4);
    add("art/ui/backdrop", Backdrop(320, 180), 0);
    return files;
}

} // namespace gloamwick::artgen
