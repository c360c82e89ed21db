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

// A colour of the given hue (degrees), saturation and value, opaque.
Rgba Hsv(float hue, float sat, float val) {
    const float h = std::fmod(hue, 360.0f) / 60.0f;
    const float c = val * sat, x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f)), m = val - c;
    float r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(r + m), byte(g + m), byte(b + m), 255};
}

void FillRect(Image& image, int x0, int y0, int w, int h, Rgba colour) {
    for (int y = std::max(0, y0); y < std::min(image.height(), y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width(), x0 + w); ++x)
            image.Set(x, y, colour);
}

void FillDisc(Image& image, float cx, float cy, float r, Rgba colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) image.Set(x, y, colour);
        }
}

// Level `level`'s room from above, the same every run: a floor of the level's own hue with boards,
// dark walls round it, a few pieces of furniture and the stains to clean, placed by a small
// generator seeded with the level number.
Image LevelThumbnail(int level, int width, int height) {
    Image image(width, height);
    std::uint32_t seed = 2654435761u * static_cast<std::uint32_t>(level + 1);
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    const float hue = static_cast<float>((level * 47) % 360);
    const Rgba floorA = Hsv(hue, 0.35f, 0.62f), floorB = Hsv(hue, 0.38f, 0.54f);
    const Rgba wall{22, 20, 34, 255}, furniture = Hsv(hue + 180.0f, 0.30f, 0.40f), stain{58, 44, 30, 220};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, (y / 9) % 2 == 0 ? floorA : floorB);
    FillRect(image, 0, 0, width, 8, wall);
    FillRect(image, 0, height - 8, width, 8, wall);
    FillRect(image, 0, 0, 8, height, wall);
    FillRect(image, width - 8, 0, 8, height, wall);
    // Inner walls split the room as the level number grows.
    const int walls = 1 + level % 3;
    for (int i = 0; i < walls; ++i) {
        const int x = 24 + next(width - 48);
        const int gap = 10 + next(height - 40);
        FillRect(image, x, 8, 5, gap, wall);
        FillRect(image, x, gap + 22, 5, height - gap - 30, wall);
    }
    for (int i = 0; i < 3 + level % 4; ++i)
        FillRect(image, 12 + next(width - 40), 12 + next(height - 36), 10 + next(16), 8 + next(10),
                 furniture);
    for (int i = 0; i < 2 + level / 3; ++i)
        FillDisc(image, 14.0f + static_cast<float>(next(width - 28)),
                 14.0f + static_cast<float>(next(height - 28)), 3.0f + static_cast<float>(next(4)), stain);
    return image;
}

// A padlock on a clear ground: the lock over a closed page.
Image Lock(int size) {
    Image image(size, size);
    const Rgba metal{214, 170, 70, 255}, dark{10, 10, 18, 255};
    const float c = static_cast<float>(size) / 2.0f;
    FillDisc(image, c, c * 0.72f, c * 0.42f, dark);
    FillDisc(image, c, c * 0.72f, c * 0.30f, {0, 0, 0, 0});
    FillRect(image, size / 4 - 2, size / 2 - 4, size / 2 + 4, size / 2, dark);
    FillRect(image, size / 4, size / 2 - 2, size / 2, size / 2 - 4, metal);
    FillRect(image, size / 2 - 2, size / 2 + 4, 4, size / 8, dark);
    return image;
}

// A gold disc with a tick: a level played through.
Image Badge(int size) {
    Image image(size, size);
    const float c = static_cast<float>(size) / 2.0f;
    FillDisc(image, c, c, c - 0.5f, {10, 10, 18, 255});
    FillDisc(image, c, c, c - 2.5f, {226, 184, 76, 255});
    for (int i = 0; i < size / 2; ++i) {
        const int x = size / 4 + i;
        const int y = i < size / 6 ? size / 2 + i : size / 2 + size / 6 - (i - size / 6);
        FillRect(image, x, y, 2, 3, {10, 10, 18, 255});
    }
    return image;
}

} // namespace

std::vector<ArtFile> UiArt::LevelSelect() {
    std::vector<ArtFile> files;
    auto add = [&files](const std::string& path, const Image& image) {
        files.push_back({path + ".png", image.EncodePng()});
        files.push_back(SlicedSprite(path, 0));
    };
    for (int level = 0; level < 20; ++level) {
        const std::string number = (level < 9 ? "0" : "") + std::to_string(level + 1);
        add("art/ui/levels/level_" + number, LevelThumbnail(level, 192, 108));
    }
    // The extra levels follow the story's twenty in the same style, each with a room of its own.
    for (int extra = 0; extra < 10; ++extra) {
        const std::string number = (extra < 9 ? "0" : "") + std::to_string(extra + 1);
        add("art/ui/levels/extra_" + number, LevelThumbnail(20 + extra, 192, 108));
    }
    add("art/ui/lock", Lock(48));
    add("art/ui/badge", Badge(24));
    return files;
}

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
