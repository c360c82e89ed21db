#include "tools/artgen/DialogueArt.h"

#include "tools/artgen/ArtRecipes.h"
#include "tools/artgen/Image.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace gloamwick::artgen {

namespace {

// How far (in pixels, squared) a pixel lies outside the rectangle shrunk by `radius`: inside the
// rounded rectangle while it is at most radius².
int CornerDistance2(int x, int y, int width, int height, int radius) {
    const int cx = std::clamp(x, radius, width - 1 - radius);
    const int cy = std::clamp(y, radius, height - 1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy);
}

Image Panel(int width, int height, int radius) {
    Image image(width, height);
    const Rgba paper{236, 228, 204, 236}, rim{46, 38, 52, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int d2 = CornerDistance2(x, y, width, height, radius);
            if (d2 > radius * radius) continue; // transparent outside the rounded rectangle
            const bool edge = d2 > (radius - 2) * (radius - 2);
            image.Set(x, y, edge ? rim : paper);
        }
    return image;
}

// The continue prompt's icon: a dark arrowhead pointing on, drawn in the rim's ink so that it
// shows on the light plate (the bubble tints it white, which keeps its own colours).
Image ContinueIcon(int size) {
    Image image(size, size);
    const Rgba ink{46, 38, 52, 255};
    const int margin = size / 5;
    const int half = size / 2;
    for (int y = margin; y < size - margin; ++y) {
        // The arrowhead's width at this row: widest through the middle, a point at either end.
        const int reach = half - margin - std::abs(y - half + (y < half ? 0 : 1));
        for (int x = margin; x <= margin + 2 * reach && x < size - margin; ++x)
            image.Set(x, y, ink);
    }
    return image;
}

} // namespace

std::vector<ArtFile> DialogueArt::Bubble() {
    std::vector<ArtFile> files;
    auto add = [&files](const std::string& path, const Image& image) {
        files.push_back({path + ".png", image.EncodePng()});
        files.push_back(SpriteFile(path));
    };
    add("art/dialogue/bubble", Panel(124, 32, 6));
    add("art/dialogue/prompt_plate", Panel(12, 12, 5));
    add("art/dialogue/continue_icon", ContinueIcon(16));
    return files;
}

} // namespace gloamwick::artgen
