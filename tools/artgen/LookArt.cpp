#include "tools/artgen/LookArt.h"

#include "tools/artgen/Figure.h"
#include "tools/artgen/GuardArt.h"
#include "tools/artgen/Image.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace gloamwick::artgen {

namespace {

constexpr int kTile = 4 * kPixelsPerUnit; // the floor picture: 4 units a side
const Rgba kRim{20, 18, 26, 255};

Rgba Lit(Rgba c, int delta) {
    auto s = [delta](std::uint8_t x) {
        const int v = x + delta;
        return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// A fixed speckle in -range .. range, the same on every run, from a place and a seed.
int Speckle(int x, int y, int seed, int range) {
    unsigned h = static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u ^
                 static_cast<unsigned>(seed) * 97u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<int>(h % static_cast<unsigned>(2 * range + 1)) - range;
}

// The floors. Each keeps its joints and grain soft and large: the overview shows a whole level at
// a dozen pixels a unit, and the stains' dark brown must stand out from every one of them.

// Staggered flagstones of 2 × 1 units, pale sandstone with darker joints: the kitchens.
Image KitchenFloor() {
    Image image(kTile, kTile);
    const Rgba stone{196, 182, 152, 255};
    static constexpr int kTone[8] = {0, -8, 6, -4, 4, -10, 8, -2};
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const int row = y / 16, shifted = (x + (row % 2) * 16) % kTile;
            const int id = row * 2 + shifted / 32;
            Rgba c = Lit(stone, kTone[id % 8] + Speckle(x / 2, y / 2, id, 3));
            if (y % 16 == 0 || shifted % 32 == 0) c = Lit(stone, -40);
            image.Set(x, y, c);
        }
    return image;
}

// Basket-weave parquet: unit squares of two strips each, turned in a chequer, honey-coloured oak.
Image ParquetFloor() {
    Image image(kTile, kTile);
    const Rgba oak{190, 146, 96, 255}, other{174, 132, 86, 255};
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const bool across = ((x / 16) + (y / 16)) % 2 == 0;
            const int strip = across ? y / 8 : x / 8;
            const int along = across ? x : y;
            Rgba c = Lit(strip % 2 == 0 ? oak : other, Speckle(along / 3, strip, 5, 4));
            const int seam = across ? y % 8 : x % 8;
            if (seam == 0) c = Lit(oak, -46);
            image.Set(x, y, c);
        }
    return image;
}

// Unit squares of cream and dove grey stone: chapel, laundry and glasshouse floors.
Image ChequerFloor() {
    Image image(kTile, kTile);
    const Rgba cream{210, 204, 186, 255}, grey{156, 158, 160, 255};
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const bool light = ((x / 16) + (y / 16)) % 2 == 0;
            Rgba c = Lit(light ? cream : grey, Speckle(x / 2, y / 2, 11, 3));
            if (x % 16 == 0 || y % 16 == 0) c = Lit(grey, -30);
            image.Set(x, y, c);
        }
    return image;
}

// Cream marble slabs of 2 × 2 units with soft grey veins: the manor's state rooms.
Image MarbleFloor() {
    Image image(kTile, kTile);
    const Rgba marble{218, 210, 192, 255};
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const int slab = (x / 32) + 2 * (y / 32);
            const double lx = x % 32, ly = y % 32;
            const double vein = lx * 0.55 + ly * (slab % 2 == 0 ? 0.8 : -0.8) +
                                3.0 * std::sin(ly * 0.31 + slab * 1.7) + slab * 7.0;
            const double band = std::fmod(std::abs(vein), 19.0);
            Rgba c = Lit(marble, (slab % 3) * 4 + Speckle(x / 2, y / 2, 17, 2));
            if (band < 1.2) c = Lit(marble, -30);
            if (x % 32 == 0 || y % 32 == 0) c = Lit(marble, -52);
            image.Set(x, y, c);
        }
    return image;
}

// Weathered grey boards running up the screen, their ends staggered: attics, stables and sheds.
Image BoardsFloor() {
    Image image(kTile, kTile);
    const Rgba wood{162, 152, 132, 255};
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const int plank = x / 8;
            const int end = (plank * 23) % kTile;
            Rgba c = Lit(wood, (plank % 3) * 5 - 5 + Speckle(x, y / 5, plank, 4));
            if (x % 8 == 0 || y == end) c = Lit(wood, -44);
            image.Set(x, y, c);
        }
    return image;
}

// The wall block, stretched by the level over each wall: lit on its top and left edge.
Image WallBlock(Rgba stone) {
    Image image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.Set(x, y, Lit(stone, (x == 0 || y == 0) ? 20 : ((x == 7 || y == 7) ? -20 : 0)));
    return image;
}

// A small picture painted pixel by pixel from its centre (x right, y down, in pixels), then rimmed.
Image Paint(int width, int height, const std::function<std::optional<Rgba>(double, double)>& at) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const auto c = at(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0)) image.Set(x, y, *c);
    image.Outline(kRim);
    return image;
}

bool InDisc(double x, double y, double r) {
    return x * x + y * y <= r * r;
}
bool InBox(double x, double y, double hw, double hh) {
    return std::abs(x) <= hw && std::abs(y) <= hh;
}

// The props: floor decor, round or soft-edged so that none looks like the square crates, bins and
// cupboards the player uses. Colours are a step duller than theirs.

Image Sack() {
    const Rgba cloth{214, 200, 166, 255}, tie{140, 104, 64, 255};
    return Paint(14, 16, [&](double x, double y) -> std::optional<Rgba> {
        if (InDisc(x, y + 5.5, 1.6)) return tie;
        if (InDisc(x / 1.1, (y - 1.5) / 1.2, 5.2) || InDisc(x, y + 4.0, 2.4))
            return Lit(cloth, static_cast<int>(-x * 2.0));
        return std::nullopt;
    });
}

Image Basket() {
    const Rgba wicker{168, 126, 70, 255}, apple{176, 48, 40, 255}, leaf{90, 132, 60, 255};
    return Paint(14, 14, [&](double x, double y) -> std::optional<Rgba> {
        if (!InDisc(x, y, 6.4)) return std::nullopt;
        if (!InDisc(x, y, 4.6))
            return (static_cast<int>(std::atan2(y, x) * 4) % 2) ? wicker : Lit(wicker, -24);
        if (InDisc(x - 1.8, y - 1.2, 2.0) || InDisc(x + 1.6, y + 1.8, 2.0)) return apple;
        if (InDisc(x + 1.8, y - 1.8, 1.7)) return leaf;
        return Lit(wicker, -50);
    });
}

Image Pot() {
    const Rgba iron{58, 56, 62, 255}, rim{110, 108, 116, 255}, stew{128, 84, 52, 255};
    return Paint(16, 14, [&](double x, double y) -> std::optional<Rgba> {
        if (InBox(x, y, 7.5, 1.2) && !InDisc(x, y, 5.6)) return iron; // the handles
        if (!InDisc(x, y, 5.8)) return std::nullopt;
        if (!InDisc(x, y, 4.4)) return rim;
        return InDisc(x + 1, y + 1, 1.4) ? Lit(stew, 30) : stew;
    });
}

Image Barrel() {
    const Rgba stave{142, 96, 56, 255}, hoop{70, 62, 60, 255};
    return Paint(14, 14, [&](double x, double y) -> std::optional<Rgba> {
        if (!InDisc(x, y, 6.5)) return std::nullopt;
        if (!InDisc(x, y, 5.6) || (InDisc(x, y, 3.6) && !InDisc(x, y, 2.8))) return hoop;
        if (InDisc(x - 1.5, y + 1.5, 0.9)) return Lit(stave, -50); // the bung
        return Lit(stave, (static_cast<int>(x + 7) / 2 % 2) * 14);
    });
}

Image Books() {
    const Rgba covers[3] = {{120, 44, 48, 255}, {52, 82, 120, 255}, {70, 110, 64, 255}};
    const Rgba pages{226, 218, 196, 255};
    return Paint(16, 14, [&](double x, double y) -> std::optional<Rgba> {
        for (int book = 2; book >= 0; --book) {
            const double bx = x - (book - 1) * 1.6, by = y - (book - 1) * 3.4;
            if (InBox(bx, by, 5.5 - book * 0.5, 2.2)) return bx > 4.2 - book * 0.5 ? pages : covers[book];
        }
        return std::nullopt;
    });
}

Image Chair() {
    const Rgba frame{96, 62, 40, 255}, cushion{150, 52, 58, 255};
    return Paint(12, 14, [&](double x, double y) -> std::optional<Rgba> {
        if (InBox(x, y + 5.0, 5.5, 1.5)) return frame; // the back
        if (InBox(x, y + 0.8, 5.0, 4.6)) return InBox(x, y + 0.8, 3.6, 3.2) ? cushion : frame;
        return std::nullopt;
    });
}

Image Washtub() {
    const Rgba wood{132, 110, 84, 255}, water{150, 190, 206, 255}, suds{236, 240, 240, 255};
    return Paint(16, 16, [&](double x, double y) -> std::optional<Rgba> {
        if (!InDisc(x, y, 7.2)) return std::nullopt;
        if (!InDisc(x, y, 5.6)) return Lit(wood, (static_cast<int>(std::atan2(y, x) * 5) % 2) * 14);
        if (InDisc(x + 2, y + 1.5, 1.5) || InDisc(x - 1.5, y - 2, 1.2)) return suds;
        return water;
    });
}

// A stand of three candles, its bronze dull so that from afar it does not read as the player's cap.
Image Candles() {
    const Rgba brass{138, 108, 56, 255}, wax{236, 232, 216, 255}, flame{255, 196, 80, 255};
    return Paint(14, 14, [&](double x, double y) -> std::optional<Rgba> {
        for (int i = 0; i < 3; ++i) {
            const double a = i * 2.094 - 1.571, cx = 3.6 * std::cos(a), cy = 3.6 * std::sin(a);
            if (InDisc(x - cx, y - cy, 0.9)) return flame;
            if (InDisc(x - cx, y - cy, 1.9)) return wax;
        }
        if (InDisc(x, y, 5.6)) return InDisc(x, y, 1.6) ? Lit(brass, 30) : brass;
        return std::nullopt;
    });
}

Image Fern() {
    const Rgba pot{170, 92, 60, 255}, leaf{72, 128, 64, 255}, soil{74, 56, 40, 255};
    return Paint(18, 18, [&](double x, double y) -> std::optional<Rgba> {
        const double r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
        // Seven fronds round the pot, each narrowing to its tip.
        const double frond = std::abs(std::sin(a * 3.5));
        if (r > 3.0 && r < 8.4 && frond > 0.55 + r * 0.04) return Lit(leaf, r < 5.5 ? 14 : 0);
        if (r <= 3.9) return r <= 2.9 ? soil : pot;
        return std::nullopt;
    });
}

Image Urn() {
    const Rgba glaze{200, 212, 226, 255}, blue{60, 86, 150, 255}, mouth{40, 44, 60, 255};
    return Paint(14, 14, [&](double x, double y) -> std::optional<Rgba> {
        if (!InDisc(x, y, 6.2)) return std::nullopt;
        if (InDisc(x, y, 2.2)) return mouth;
        if (InDisc(x, y, 3.2)) return blue;
        const bool band = InDisc(x, y, 5.3) && !InDisc(x, y, 4.5);
        return band ? blue : glaze;
    });
}

Image Bust() {
    const Rgba plinth{120, 116, 112, 255}, stone{214, 212, 204, 255};
    return Paint(14, 14, [&](double x, double y) -> std::optional<Rgba> {
        if (InDisc(x, y - 0.5, 3.2)) return Lit(stone, x < 0 ? 12 : -8);
        if (InDisc(x / 1.6, y - 2.8, 2.6)) return Lit(stone, -18); // the shoulders
        if (InBox(x, y, 6.0, 6.0)) return InBox(x, y, 5.0, 5.0) ? plinth : Lit(plinth, -30);
        return std::nullopt;
    });
}

Image Armchair() {
    const Rgba velvet{132, 40, 52, 255}, wood{84, 54, 36, 255};
    return Paint(16, 16, [&](double x, double y) -> std::optional<Rgba> {
        if (InDisc(x / 1.4, y + 4.8, 4.4) && y < -3.2) return Lit(velvet, -28);        // the back
        if (InBox(x, y + 1.0, 6.8, 5.5) && std::abs(x) > 4.6) return Lit(velvet, -16); // the arms
        if (InDisc((x) / 1.2, y - 1.0, 4.6)) return Lit(velvet, 10);
        if (InBox(x, y + 1.0, 6.8, 6.0)) return wood;
        return std::nullopt;
    });
}

Image Hay() {
    const Rgba straw{214, 184, 96, 255}, band{140, 96, 52, 255};
    return Paint(18, 12, [&](double x, double y) -> std::optional<Rgba> {
        if (!InBox(x, y, 8.0, 4.6)) return std::nullopt;
        if (std::abs(std::abs(x) - 4.0) < 0.8) return band;
        return Lit(straw, Speckle(static_cast<int>(x + 9), static_cast<int>(y + 6) / 2, 3, 14));
    });
}

Image Bucket() {
    const Rgba tin{150, 154, 160, 255}, water{94, 132, 150, 255}, handle{80, 82, 88, 255};
    return Paint(14, 14, [&](double x, double y) -> std::optional<Rgba> {
        if (InBox(x, y, 6.4, 0.6)) return handle;
        if (!InDisc(x, y, 5.4)) return std::nullopt;
        return InDisc(x, y, 4.0) ? water : tin;
    });
}

Image Rope() {
    const Rgba hemp{176, 142, 92, 255};
    return Paint(14, 14, [&](double x, double y) -> std::optional<Rgba> {
        const double r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
        if (r > 6.4 || r < 1.2) return std::nullopt;
        // A coil: the turns lie a little over two pixels apart, the rope's twist shaded across.
        const double turn = std::fmod(r + a / 3.14159 * 1.1 + 4.0, 2.2);
        if (turn < 0.5) return Lit(hemp, -60);
        return Lit(hemp, (static_cast<int>(a * 6 + r) % 2) * 16);
    });
}

struct LookRecipe {
    const char* name;
    Image (*floor)();
    Rgba wall;
    std::vector<std::pair<const char*, Image (*)()>> props;
};

// The looks by group of levels (the level tool picks them by the same names): story 1 to 5 the
// kitchens, 6 to 10 the halls, 11 to 15 the household's working rooms, 16 to 20 the state rooms, and
// the extras' outbuildings.
const std::vector<LookRecipe>& LookRecipes() {
    static const std::vector<LookRecipe> looks{
        {"kitchen", &KitchenFloor, {112, 58, 46, 255}, {{"sack", &Sack}, {"basket", &Basket}, {"pot", &Pot}}},
        {"parquet",
         &ParquetFloor,
         {42, 72, 60, 255},
         {{"barrel", &Barrel}, {"books", &Books}, {"chair", &Chair}}},
        {"chequer",
         &ChequerFloor,
         {60, 64, 84, 255},
         {{"washtub", &Washtub}, {"candles", &Candles}, {"fern", &Fern}}},
        {"marble",
         &MarbleFloor,
         {90, 36, 48, 255},
         {{"urn", &Urn}, {"bust", &Bust}, {"armchair", &Armchair}}},
        {"boards", &BoardsFloor, {64, 50, 38, 255}, {{"hay", &Hay}, {"bucket", &Bucket}, {"rope", &Rope}}},
    };
    return looks;
}

ArtFile CropSprite(const std::string& path, const std::string& texture, int units, int unitsHigh) {
    // The rect counts rows from the bottom: the top-left corner is the picture's top rows.
    const int w = units * kPixelsPerUnit, h = unitsHigh * kPixelsPerUnit;
    const std::string text = "{\"texture\": {\"asset\": \"" + texture +
                             ".png\"}, \"rect\": {\"x\": 0, \"y\": " + std::to_string(kTile - h) +
                             ", \"width\": " + std::to_string(w) + ", \"height\": " + std::to_string(h) +
                             "}, \"pixelsPerUnit\": " + std::to_string(kPixelsPerUnit) + "}\n";
    return {path + ".sprite", std::vector<unsigned char>(text.begin(), text.end())};
}

// A speaker as the figures are drawn: 48 pixels a frame at 26 a unit, standing, facing down.
ArtFile SpeakerPicture(const std::string& name, const Look& look) {
    Image frame(48, 48);
    DrawFigure(frame, look, Pose{});
    return {"art/speakers/" + name + ".png", frame.EncodePng()};
}

} // namespace

std::vector<ArtFile> LookArt::Looks() {
    std::vector<ArtFile> files;
    for (const LookRecipe& look : LookRecipes()) {
        const std::string folder = std::string("art/level/") + look.name + "/";
        files.push_back({folder + "floor.png", look.floor().EncodePng()});
        files.push_back(SpriteFile(folder + "floor"));
        for (int w = 1; w <= 4; ++w)
            for (int h = 1; h <= 4; ++h)
                if (w < 4 || h < 4)
                    files.push_back(
                        CropSprite(folder + "floor_" + std::to_string(w) + "x" + std::to_string(h),
                                   folder + "floor", w, h));
        files.push_back({folder + "wall.png", WallBlock(look.wall).EncodePng()});
        files.push_back(SpriteFile(folder + "wall"));
        for (const auto& [name, draw] : look.props) {
            files.push_back({folder + name + ".png", draw().EncodePng()});
            files.push_back(SpriteFile(folder + name));
        }
    }
    return files;
}

std::vector<ArtFile> LookArt::Speakers() {
    struct Speaker {
        const char* name;
        Look look;
    };
    // Each in the colours of the work: the housekeeper in black with a white cap, the cook in her
    // whites with rolled red sleeves, the butler in bottle green, the groundsman in brown tweed.
    const Speaker speakers[] = {
        {"Marrow",
         {.body = {58, 44, 64, 255},
          .sleeve = {46, 36, 52, 255},
          .skin = {226, 186, 158, 255},
          .hair = {160, 156, 150, 255},
          .cap = {236, 234, 226, 255},
          .brim = {180, 176, 200, 255},
          .shoes = {30, 26, 28, 255},
          .outline = {18, 16, 22, 255}}},
        {"Tamsin",
         {.body = {230, 226, 214, 255},
          .sleeve = {178, 70, 52, 255},
          .skin = {232, 180, 140, 255},
          .hair = {150, 70, 36, 255},
          .cap = {246, 244, 238, 255},
          .brim = {200, 196, 186, 255},
          .shoes = {70, 52, 40, 255},
          .outline = {24, 20, 22, 255}}},
        {"Odell",
         {.body = {36, 96, 62, 255},
          .sleeve = {30, 80, 52, 255},
          .skin = {168, 118, 86, 255},
          .hair = {40, 34, 30, 255},
          .cap = {34, 32, 34, 255},
          .brim = {204, 168, 70, 255},
          .shoes = {24, 22, 24, 255},
          .outline = {14, 16, 16, 255}}},
        {"Brannock",
         {.body = {126, 90, 54, 255},
          .sleeve = {106, 74, 44, 255},
          .skin = {222, 170, 130, 255},
          .hair = {184, 96, 44, 255},
          .cap = {96, 106, 58, 255},
          .brim = {70, 78, 42, 255},
          .shoes = {52, 38, 28, 255},
          .outline = {20, 16, 14, 255}}},
    };
    std::vector<ArtFile> files;
    for (const Speaker& speaker : speakers) {
        const std::string path = std::string("art/speakers/") + speaker.name;
        files.push_back(SpeakerPicture(speaker.name, speaker.look));
        const std::string text = "{\"texture\": {\"asset\": \"" + path + ".png\"}, \"pixelsPerUnit\": 26}\n";
        files.push_back({path + ".sprite", std::vector<unsigned char>(text.begin(), text.end())});
    }
    return files;
}

std::vector<ArtFile> LookArt::Liveries() {
    const CharacterSheet sheet = GuardArt::Sheet();
    // The brim keeps the guard's yellow, so that where he looks reads as in every other level.
    Look house = sheet.look, yard = sheet.look;
    // The state rooms' guards in the house's black and crimson.
    house.body = {44, 40, 48, 255};
    house.sleeve = {36, 32, 40, 255};
    house.cap = {150, 28, 44, 255};
    // The outbuildings' keepers in olive with a dark green cap.
    yard.body = {84, 80, 40, 255};
    yard.sleeve = {70, 66, 34, 255};
    yard.cap = {40, 84, 48, 255};
    std::vector<ArtFile> files;
    for (const auto& [name, look] : {std::pair<const char*, Look>{"house", house}, {"yard", yard}}) {
        const std::string page = sheet.folder + "/" + sheet.name + "_" + name + ".png";
        files.push_back({page, sheet.DrawPage(look)});
        files.push_back(SkeletonMaterialFile(sheet.folder + "/" + sheet.name + "_" + name + ".mat", page));
    }
    return files;
}

} // namespace gloamwick::artgen
