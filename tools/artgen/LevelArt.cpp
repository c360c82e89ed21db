#include "tools/artgen/LevelArt.h"

#include "tools/artgen/ArtRecipes.h"
#include "tools/artgen/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gloamwick::artgen {

namespace {

Rgba Shade(Rgba c, int delta) {
    auto s = [delta](std::uint8_t x) {
        const int v = x + delta;
        return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// A small fixed noise, the same on every run: a hash of the pixel's place.
int Grain(int x, int y, int range) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) % static_cast<unsigned>(2 * range + 1)) - range;
}

// Planks running left to right, their joints staggered.
Image Floor(int width, int height) {
    Image image(width, height);
    const Rgba wood{150, 118, 84, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int plank = y / 8;
            const int joint = (x + plank * 23) % 48;
            Rgba c = Shade(wood, (plank % 3) * 6 + Grain(x / 3, y, 4));
            if (y % 8 == 0 || joint == 0) c = Shade(wood, -38);
            image.Set(x, y, c);
        }
    return image;
}

Image Wall() {
    Image image(8, 8);
    const Rgba stone{72, 70, 86, 255};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.Set(x, y, Shade(stone, (x == 0 || y == 0) ? 18 : ((x == 7 || y == 7) ? -18 : 0)));
    return image;
}

// A red rug with a border and a diamond in the middle.
Image Rug(int width, int height) {
    Image image(width, height);
    const Rgba red{148, 40, 48, 255}, gold{214, 170, 70, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
            const int dx = std::abs(2 * x + 1 - width), dy = std::abs(2 * y + 1 - height);
            Rgba c = red;
            if (edge == 2 || (dx * height + dy * width) / 2 < width * height / 5) c = gold;
            if (edge < 1) c = Shade(red, -40);
            image.Set(x, y, Shade(c, Grain(x, y, 5)));
        }
    return image;
}

// A brown blot: a disc whose edge wobbles with the angle, darker at its heart, with a few drops
// around it; outside it the picture is fully transparent (the pixels that are no dirt).
Image Blot(int size, int seed) {
    Image image(size, size);
    const Rgba mud{92, 70, 44, 230};
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    const float radius = static_cast<float>(size) * 0.36f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - centre, dy = static_cast<float>(y) - centre;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            const float edge = radius * (1.0f + 0.14f * std::sin(angle * 3.0f + static_cast<float>(seed)) +
                                         0.08f * std::sin(angle * 7.0f + static_cast<float>(seed) * 2.0f));
            if (distance <= edge)
                image.Set(x, y,
                          Shade(mud, -static_cast<int>(26.0f * (1.0f - distance / edge)) + Grain(x, y, 6)));
            else
                image.Set(x, y, Rgba{0, 0, 0, 0});
        }
    // Drops: small discs on the wobble's long side.
    for (int drop = 0; drop < 3; ++drop) {
        const float angle = static_cast<float>(seed) * 1.7f + static_cast<float>(drop) * 2.1f;
        const float cx = centre + std::cos(angle) * radius * 1.3f,
                    cy = centre + std::sin(angle) * radius * 1.3f;
        const float r = static_cast<float>(size) * 0.05f + 1.0f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
                if (dx * dx + dy * dy <= r * r) image.Set(x, y, Shade(mud, Grain(x, y, 6)));
            }
    }
    return image;
}

} // namespace

std::vector<ArtFile> LevelArt::Stains() {
    return {{"art/stains/blot_small.png", Blot(32, 1).EncodePng()},
            {"art/stains/blot_medium.png", Blot(48, 2).EncodePng()},
            {"art/stains/blot_large.png", Blot(64, 3).EncodePng()}};
}

std::vector<ArtFile> LevelArt::TestRoom() {
    std::vector<ArtFile> files;
    auto add = [&files](const std::string& path, const Image& image) {
        files.push_back({path + ".png", image.EncodePng()});
        files.push_back(SpriteFile(path));
    };
    add("art/level/test_floor", Floor(12 * kPixelsPerUnit, 9 * kPixelsPerUnit));
    add("art/level/wall", Wall());
    add("art/level/rug", Rug(3 * kPixelsPerUnit, 2 * kPixelsPerUnit));
    return files;
}

namespace {

// A key lying flat: a ring at the left, the shaft to the right and two teeth below its end.
Image Key() {
    Image image(14, 10);
    const Rgba brass{226, 182, 74, 255}, shine{252, 228, 150, 255};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) {
            const int dx = 2 * x + 1 - 6, dy = 2 * y + 1 - 10;
            const int d = dx * dx + dy * dy;
            if (d <= 30 && d >= 8) image.Set(x, y, d <= 14 ? shine : brass);
        }
    for (int x = 5; x < 14; ++x) {
        image.Set(x, 4, x % 4 == 1 ? shine : brass);
        image.Set(x, 5, brass);
    }
    for (int y = 6; y < 9; ++y)
        image.Set(12, y, brass);
    for (int y = 6; y < 8; ++y)
        image.Set(10, y, brass);
    image.Outline({60, 42, 18, 255});
    return image;
}

// A rosette of ribbon: a round of pleats in the look's red with a gold middle and two tails.
Image Rosette() {
    Image image(12, 14);
    const Rgba ribbon{196, 64, 82, 255}, fold{150, 40, 60, 255}, gold{240, 200, 90, 255};
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const int dx = 2 * x + 1 - 12, dy = 2 * y + 1 - 12;
            const int d = dx * dx + dy * dy;
            if (d > 130) continue;
            image.Set(x, y, d <= 24 ? gold : ((x + y) % 3 == 0 ? fold : ribbon));
        }
    for (int y = 10; y < 14; ++y) {
        image.Set(3 + (y - 10) / 2, y, ribbon);
        image.Set(8 - (y - 10) / 2, y, ribbon);
    }
    image.Outline({48, 16, 24, 255});
    return image;
}

// A pool of warm light: brightest at its heart, fading to nothing at its rim.
Image Glow(int size, Rgba colour, int heart) {
    Image image(size, size);
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    const float radius = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - centre, dy = static_cast<float>(y) - centre;
            const float fall = 1.0f - std::sqrt(dx * dx + dy * dy) / radius;
            if (fall <= 0.0f) continue;
            Rgba c = colour;
            c.a = static_cast<std::uint8_t>(static_cast<float>(heart) * fall * fall);
            image.Set(x, y, c);
        }
    return image;
}

// Daylight through a window laid on the floor: four panes of pale light between the bars' shadows.
Image Daylight(int width, int height) {
    Image image(width, height);
    const Rgba light{255, 244, 200, 84};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool bar =
                x == width / 2 || y == height / 2 || x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            if (!bar) image.Set(x, y, Shade(light, Grain(x, y, 4)));
        }
    return image;
}

// A small table seen from above: a plank top with a darker rim.
Image Table(int size) {
    Image image(size, size);
    const Rgba oak{122, 86, 52, 255};
    for (int y = 1; y < size - 1; ++y)
        for (int x = 1; x < size - 1; ++x) {
            const bool rim = x == 1 || y == 1 || x == size - 2 || y == size - 2;
            image.Set(x, y, Shade(oak, rim ? -34 : (y % 5 == 0 ? -16 : Grain(x, y, 5))));
        }
    image.Outline(Rgba{40, 28, 20, 255});
    return image;
}

} // namespace

std::vector<ArtFile> LevelArt::Pickups() {
    std::vector<ArtFile> files;
    files.push_back({"art/level/key.png", Key().EncodePng()});
    files.push_back(SpriteFile("art/level/key"));
    files.push_back({"art/level/rosette.png", Rosette().EncodePng()});
    files.push_back(SpriteFile("art/level/rosette"));
    return files;
}

std::vector<ArtFile> LevelArt::NightAndVariants() {
    std::vector<ArtFile> files;
    auto add = [&files](const std::string& path, const Image& image) {
        files.push_back({path + ".png", image.EncodePng()});
        files.push_back(SpriteFile(path));
    };
    add("art/level/lamp_glow", Glow(48, Rgba{255, 214, 120, 0}, 150));
    add("art/level/lantern_glow", Glow(24, Rgba{255, 190, 96, 0}, 170));
    Image shade(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            shade.Set(x, y, Rgba{14, 18, 44, 120});
    add("art/level/night_shade", shade);
    add("art/level/daylight", Daylight(32, 24));
    add("art/level/table", Table(16));
    return files;
}

} // namespace gloamwick::artgen
