#include "tools/artgen/InteractionArt.h"

#include "tools/artgen/ArtRecipes.h"
#include "tools/artgen/Atlas.h"
#include "tools/artgen/Image.h"
#include "tools/artgen/SkeletonFile.h"

#include <array>
#include <cstdlib>
#include <string>

namespace gloamwick::artgen {

namespace {

// Inside an ellipse filling the box (x, y in pixel centres).
bool InEllipse(int x, int y, int width, int height) {
    const int dx = 2 * x + 1 - width, dy = 2 * y + 1 - height;
    return dx * dx * height * height + dy * dy * width * width <= width * width * height * height;
}

// A pill, white so that the palette's prompt colour tints it.
Image Background() {
    Image image(32, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 32; ++x) {
            const int cx = x < 6 ? 6 : (x > 25 ? 25 : x);
            const int dx = x - cx, dy = 2 * y + 1 - 12;
            if (dx * dx * 4 + dy * dy <= 144) image.Set(x, y, {255, 255, 255, 230});
        }
    return image;
}

// A round button with a mark for the prompt type: a bar, dots or a ring in the type's colour.
Image Icon(int type) {
    static constexpr std::array<Rgba, 9> kMarks{{{240, 240, 240, 255},
                                                 {250, 210, 80, 255},
                                                 {120, 200, 120, 255},
                                                 {90, 160, 250, 255},
                                                 {170, 120, 220, 255},
                                                 {90, 160, 250, 255},
                                                 {240, 150, 70, 255},
                                                 {220, 90, 90, 255},
                                                 {200, 200, 90, 255}}};
    Image image(12, 12);
    const Rgba disc{40, 38, 52, 255};
    const Rgba mark = kMarks[static_cast<std::size_t>(type)];
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            if (!InEllipse(x, y, 12, 12)) continue;
            Rgba c = disc;
            const int dx = std::abs(2 * x + 1 - 12), dy = std::abs(2 * y + 1 - 12);
            if (dx * dx + dy * dy <= 4 * (1 + type % 3) * (1 + type % 3) + 4) c = mark;
            image.Set(x, y, c);
        }
    image.Outline({20, 18, 26, 255});
    return image;
}

Image Box(int width, int height, Rgba body, Rgba band) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba c = body;
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1 || x == y || x == width - 1 - y)
                c = band;
            image.Set(x, y, c);
        }
    return image;
}

Image Disc(int size, Rgba inner, Rgba outer) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!InEllipse(x, y, size, size)) continue;
            image.Set(x, y, InEllipse(x - size / 4, y - size / 4, size / 2, size / 2) ? inner : outer);
        }
    image.Outline({20, 18, 26, 255});
    return image;
}

// A door seen from above as it swings: the leaf shortens towards its hinge on the left, with the
// frame's two posts standing in every pose. `shown` is the leaf's share of the opening, 1 when shut.
Image DoorFrame(double shown) {
    constexpr int kWidth = 24, kHeight = 8;
    const Rgba post{70, 60, 54, 255}, leaf{150, 104, 62, 255}, grain{118, 80, 46, 255};
    Image image(kWidth, kHeight);
    const int leafEnd = 2 + static_cast<int>(20 * shown + 0.5);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (x < 2 || x >= kWidth - 2)
                image.Set(x, y, post);
            else if (x < leafEnd && y >= 2 && y < kHeight - 2)
                image.Set(x, y, (x + y) % 5 == 0 ? grain : leaf);
        }
    image.Outline({20, 18, 26, 255});
    return image;
}

// The door's atlas page and skeleton: one slot, the shut, ajar and open leaves, a still pose for
// each end and the two swings.
std::vector<ArtFile> Door() {
    constexpr const char* kPage = "art/interaction/door.png";
    Atlas atlas(24, 8, 3, 1);
    SkeletonFile file;
    file.pixelsPerUnit = kPixelsPerUnit;
    file.defaultSkin = "default";
    file.pageName = "door";
    file.pageTexture = kPage;
    file.slots = {{"leaf", "shut"}};
    SkeletonFile::Skin skin{"default", {}};
    const std::pair<const char*, double> leaves[] = {{"shut", 1.0}, {"ajar", 0.5}, {"open", 0.1}};
    for (const auto& [name, shown] : leaves)
        skin.attachments.push_back({"leaf", name, atlas.Add(DoorFrame(shown))});
    file.skins.push_back(skin);
    file.animations = {
        {"shut", 0.1, "leaf", {{0.0, "shut"}}, {}},
        {"opened", 0.1, "leaf", {{0.0, "open"}}, {}},
        {"swing open", 0.45, "leaf", {{0.0, "shut"}, {0.15, "ajar"}, {0.3, "open"}}, {}},
        {"swing shut", 0.45, "leaf", {{0.0, "open"}, {0.15, "ajar"}, {0.3, "shut"}}, {}},
    };
    const std::string text = file.ToJson();
    return {{kPage, atlas.page().EncodePng()},
            {"art/interaction/door.skeleton", std::vector<unsigned char>(text.begin(), text.end())}};
}

} // namespace

std::vector<ArtFile> InteractionArt::Make() {
    std::vector<ArtFile> files;
    auto add = [&files](const std::string& path, const Image& image) {
        files.push_back({path + ".png", image.EncodePng()});
        files.push_back(SpriteFile(path));
    };
    add("art/interaction/prompt_background", Background());
    for (int type = 0; type < 9; ++type)
        add("art/interaction/prompt_icon_" + std::to_string(type), Icon(type));
    add("art/interaction/lamp", Disc(12, {255, 230, 140, 255}, {120, 96, 60, 255}));
    add("art/interaction/crate", Box(12, 12, {168, 124, 72, 255}, {110, 78, 44, 255}));
    // A crate put down by someone facing sideways lies on its long side.
    add("art/interaction/crate_side", Box(16, 10, {168, 124, 72, 255}, {110, 78, 44, 255}));
    add("art/interaction/bin", Box(14, 16, {86, 110, 96, 255}, {52, 70, 60, 255}));
    add("art/interaction/hatch", Box(16, 16, {92, 80, 70, 255}, {60, 52, 46, 255}));
    add("art/interaction/cupboard", Box(18, 22, {120, 84, 60, 255}, {80, 54, 38, 255}));
    add("art/interaction/kettle", Disc(12, {200, 200, 210, 255}, {90, 90, 104, 255}));
    for (ArtFile& file : Door())
        files.push_back(std::move(file));
    return files;
}

} // namespace gloamwick::artgen
