/*
 * Draws the breakable wall and the sliding gate, each as a row of frames with a skeleton that
 * plays them. WallPiece and Gate paint one state per call, Frames wraps the timed keys, and Piece
 * packs the pictures into an atlas and writes the skeleton beside it. The names given to the
 * pictures in Make are the ones the keys must use.
 */
#include "tools/artgen/LevelObjectArt.h"

#include "tools/artgen/Atlas.h"
#include "tools/artgen/SkeletonFile.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace gloamwick::artgen {

namespace {

constexpr const char* kSlot = "body";

Rgba Shade(Rgba c, int delta) {
    // The byte is widened to int before the sum, so a result below 0 or above 255 is clamped
    // instead of wrapping round.
    auto s = [delta](std::uint8_t x) { return static_cast<std::uint8_t>(std::clamp(x + delta, 0, 255)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// The same fixed grain on every run: a hash of the pixel's place.
int Grain(int x, int y, int range) {
    unsigned h = static_cast<unsigned>(x) * 2246822519u + static_cast<unsigned>(y) * 3266489917u;
    h = (h ^ (h >> 15)) * 668265263u;
    // The remainder runs from 0 to twice the range, and the subtraction centres it: a range of 6
    // gives -6 to 6.
    return static_cast<int>((h ^ (h >> 13)) % static_cast<unsigned>(2 * range + 1)) - range;
}

const Rgba kStone{84, 80, 98, 255};
const Rgba kMortar{52, 48, 60, 255};

// A stone block in courses of bricks; `stage` 0 whole, 1 cracked, 2 tumbling (leaning, its top
// gone), 3 rubble (low heaps of stones on the floor).
Image WallPiece(int stage) {
    const int size = kPixelsPerUnit;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int course = y / 4;
            // Odd courses shift their upright joints by half a brick: x 0 and 8 in the first
            // course, 4 and 12 in the second.
            const bool joint = y % 4 == 0 || (x + (course % 2) * 4) % 8 == 0;
            Rgba c = joint ? kMortar : Shade(kStone, Grain(x, y, 6) + (course % 2) * 6);
            bool solid = true;
            // The crack moves one pixel sideways for every two rows: x is 4 at row 0 and 10 at row
            // 12. Division rounds towards zero, so rows 7 to 9 all give 8.
            if (stage == 1 && std::abs(x - 8 - (y - 8) / 2) == 0) c = Shade(kMortar, -20); // the crack
            if (stage == 2) solid = y < 12 - std::abs(x - 6) / 3 && x > (y / 3) - 1;
            if (stage == 3) {
                const int heap = 5 - std::abs(x % 6 - 3);
                solid = y < heap && x > 0 && x < size - 1;
                // Replaces the brick colour worked out above, so rubble shows no joints; the grain
                // of -10 to 10 less 10 only ever darkens the stone.
                c = Shade(kStone, Grain(x, y, 10) - 10);
            }
            image.Set(x, y, solid ? c : Rgba{0, 0, 0, 0});
        }
    return image;
}

// A gate of iron bars in a frame; `open` 0 shut, 1 half (the bars slid halfway), 2 open (only the
// posts stand).
Image Gate(int open) {
    const int width = 2 * kPixelsPerUnit, height = kPixelsPerUnit / 2;
    Image image(width, height);
    const Rgba iron{58, 62, 70, 255}, post{104, 82, 60, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba c{0, 0, 0, 0};
            const bool isPost = x < 2 || x >= width - 2;
            // The column where the bars stop. Half keeps those left of the middle, and any value
            // but 0 or 1 leaves none; the posts are tested first, so they stand in every state.
            const int reach = open == 0 ? width : (open == 1 ? width / 2 : 0);
            if (isPost)
                c = Shade(post, Grain(x, y, 5));
            else if (x < reach && (x % 3 == 0 || y == 1 || y == height - 2))
                c = Shade(iron, Grain(x, y, 4));
            image.Set(x, y, c);
        }
    return image;
}

SkeletonFile::Animation Frames(std::string name, double duration, std::vector<SkeletonFile::Key> keys) {
    return {std::move(name), duration, kSlot, std::move(keys), {}};
}

std::vector<ArtFile> Piece(const std::string& path, int cellWidth, int cellHeight,
                           const std::vector<std::pair<std::string, Image>>& frames,
                           std::vector<SkeletonFile::Animation> animations) {
    // One row with a cell for each frame, so the cell size passed in has to match the size the
    // pictures were drawn at.
    Atlas atlas(cellWidth, cellHeight, static_cast<int>(frames.size()), 1);
    SkeletonFile file;
    file.pixelsPerUnit = kPixelsPerUnit;
    file.defaultSkin = "normal";
    // Takes what follows the last slash, so "art/level/gate" gives "gate"; without a slash,
    // rfind's npos plus 1 wraps to 0 and the whole path is used.
    file.pageName = path.substr(path.rfind('/') + 1);
    file.pageTexture = path + ".png";
    // The first frame is what the slot starts with, so the list must not be empty and its order
    // matters.
    file.slots = {{kSlot, frames.front().first}};
    SkeletonFile::Skin normal{"normal", {}};
    for (const auto& [name, image] : frames)
        normal.attachments.push_back({kSlot, name, atlas.Add(image)});
    file.skins.push_back(normal);
    file.animations = std::move(animations);
    const std::string text = file.ToJson();
    return {{path + ".png", atlas.page().EncodePng()},
            {path + ".skeleton", std::vector<unsigned char>(text.begin(), text.end())}};
}

} // namespace

std::vector<ArtFile> LevelObjectArt::Make() {
    std::vector<ArtFile> files =
        Piece("art/level/wall_piece", kPixelsPerUnit, kPixelsPerUnit,
              {{"whole", WallPiece(0)},
               {"cracked", WallPiece(1)},
               {"tumbling", WallPiece(2)},
               {"rubble", WallPiece(3)}},
              {Frames("stand", 1.0, {{0.0, "whole"}}),
               Frames("collapse", 0.6, {{0.0, "cracked"}, {0.2, "tumbling"}, {0.4, "rubble"}})});
    // Both movements start on the half frame at time 0, so the gate changes at once, and reach
    // their end state at 0.2.
    std::vector<ArtFile> gate =
        Piece("art/level/gate", 2 * kPixelsPerUnit, kPixelsPerUnit / 2,
              {{"shut", Gate(0)}, {"half", Gate(1)}, {"open", Gate(2)}},
              {Frames("shut", 1.0, {{0.0, "shut"}}), Frames("open", 0.4, {{0.0, "half"}, {0.2, "open"}}),
               Frames("close", 0.4, {{0.0, "half"}, {0.2, "shut"}})});
    files.insert(files.end(), gate.begin(), gate.end());
    return files;
}

} // namespace gloamwick::artgen
