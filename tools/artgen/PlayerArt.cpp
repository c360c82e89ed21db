/*
 * Draws a character in several poses and facings onto one shared atlas page, writes a skeleton for
 * each facing, and adds recoloured pages for the player's other looks. Sheet gathers the data,
 * Draw turns it into the page and the skeletons, and DrawPage repeats only the page in other
 * colours. Both drawing methods go through DrawAtlas, so a frame lands in the same cell whatever
 * the look. Make ties this together: one sheet serves the base files and the look pages, and each
 * material names one of those pages.
 */
#include "tools/artgen/PlayerArt.h"

#include <map>
#include <stdexcept>

namespace gloamwick::artgen {

namespace {

constexpr const char* kSlot = "body";

// One key at time zero holds the frame for the whole animation, so the length of 1.0 does not
// change the picture, and no events are fired.
SkeletonFile::Animation Still(std::string name, std::string frame) {
    return {std::move(name), 1.0, kSlot, {{0.0, std::move(frame)}}, {}};
}

// A two-step gait over `duration` seconds: a foot forward, together, the other foot, together; a step
// event as each foot comes down (not at the start: starting to move is a noise of its own).
SkeletonFile::Animation Gait(std::string name, double duration, const std::string& a, const std::string& b,
                             const std::string& between) {
    // Four equal quarters: at 0.5 seconds q is 0.125, so the frames change at 0, 0.125, 0.25 and
    // 0.375, and the steps sound at 0.125 and 0.375, as the legs come together.
    const double q = duration / 4.0;
    return {std::move(name),
            duration,
            kSlot,
            {{0.0, a}, {q, between}, {2 * q, b}, {3 * q, between}},
            {{q, "step"}, {3 * q, "step"}}};
}

} // namespace

namespace {

// Every frame of every view of `sheet` in `look`, on one page; the regions by view, then by frame name.
Atlas DrawAtlas(const CharacterSheet& sheet, const Look& look,
                std::vector<std::map<std::string, Region>>& regions) {
    // One column a frame and one row a view, which gives exactly as many cells as the loops below
    // add images: 14 by 5 for the player.
    Atlas atlas(sheet.frameSize, sheet.frameSize, static_cast<int>(sheet.frames.size()),
                static_cast<int>(sheet.views.size()));
    // Drops whatever the caller's vector held and makes one map a view, so that regions[v] is
    // valid in the loop.
    regions.assign(sheet.views.size(), {});
    for (std::size_t v = 0; v < sheet.views.size(); ++v)
        for (const CharacterSheet::Frame& frame : sheet.frames) {
            Image image(sheet.frameSize, sheet.frameSize);
            // The pose is copied because the sheet is const and the same frame is drawn once for
            // each view; a facing set in the frame's own pose is overwritten.
            Pose pose = frame.pose;
            pose.facing = sheet.views[v].facing;
            DrawFigure(image, look, pose);
            // Cells are handed out in the order of the Add calls, which depends on views and
            // frames but not on the look. Frame names must be unique within a sheet: a repeated
            // one would take a second cell and replace the first region here.
            regions[v][frame.attachment] = atlas.Add(image);
        }
    return atlas;
}

} // namespace

std::vector<unsigned char> CharacterSheet::DrawPage(const Look& other) const {
    // Filled by DrawAtlas but not needed here, since the skeletons written by Draw already hold
    // the same regions.
    std::vector<std::map<std::string, Region>> regions;
    return DrawAtlas(*this, other, regions).page().EncodePng();
}

std::vector<ArtFile> CharacterSheet::Draw() const {
    std::vector<std::map<std::string, Region>> regions;
    const Atlas atlas = DrawAtlas(*this, look, regions);

    std::vector<ArtFile> files;
    const std::string page = folder + "/" + name + ".png";
    files.push_back({page, atlas.page().EncodePng()});
    for (std::size_t v = 0; v < views.size(); ++v) {
        SkeletonFile file;
        file.pixelsPerUnit = pixelsPerUnit;
        file.defaultSkin = "normal";
        file.pageName = name;
        file.pageTexture = page;
        // The first frame is the one the slot starts with, so a sheet with views needs at least
        // one frame.
        file.slots = {{kSlot, frames.front().attachment}};
        SkeletonFile::Skin normal{"normal", {}};
        for (const Frame& frame : frames)
            normal.attachments.push_back({kSlot, frame.attachment, regions[v].at(frame.attachment)});
        file.skins.push_back(normal);
        // A skin keeps the attachment name that the animations use and gives it another frame's
        // region from the same view. In the player's "fallen" skin, "stand" points at the "fallen"
        // cell, so an animation keyed to "stand" shows the heap without being changed.
        for (const auto& [skinName, overrides] : skins) {
            SkeletonFile::Skin skin{skinName, {}};
            for (const auto& [attachment, frameName] : overrides) {
                auto found = regions[v].find(frameName);
                // A misspelt frame name stops the run here; the attachment name on the left of the
                // pair is not checked in this loop.
                if (found == regions[v].end())
                    throw std::invalid_argument("skin " + skinName + ": no frame " + frameName);
                skin.attachments.push_back({kSlot, attachment, found->second});
            }
            file.skins.push_back(skin);
        }
        file.events = {"step", "hit", "freeze"};
        // The timelines name attachments, not regions, so the same list fits every view.
        file.animations = animations;
        const std::string text = file.ToJson();
        files.push_back({folder + "/" + name + "_" + views[v].name + ".skeleton",
                         std::vector<unsigned char>(text.begin(), text.end())});
    }
    return files;
}

CharacterSheet PlayerArt::Sheet() {
    using Arms = Pose::Arms;
    using Held = Pose::Held;
    // frameSize and pixelsPerUnit keep their defaults, 48 and 26, so a frame covers about 1.85
    // units a side.
    CharacterSheet sheet;
    sheet.folder = "art/player";
    sheet.name = "player";
    // A caretaker in a teal coat with a bright yellow cap: the brim shows the facing from afar.
    sheet.look = Look{
        .body = {46, 122, 128, 255},
        .sleeve = {38, 100, 106, 255},
        .skin = {236, 188, 150, 255},
        .hair = {84, 52, 34, 255},
        .cap = {246, 196, 48, 255},
        .brim = {224, 104, 28, 255},
        .shoes = {58, 44, 40, 255},
        .outline = {20, 18, 24, 255},
    };
    sheet.views = {{"down", 180.0}, {"up", 0.0}, {"right", 90.0}, {"downright", 135.0}, {"upright", 45.0}};
    auto pose = [](double stride, Arms arms, Held held, double sweep = 0.0) {
        Pose p;
        p.stride = stride;
        p.arms = arms;
        p.held = held;
        p.sweep = sweep;
        return p;
    };
    Pose lying;
    lying.lying = true;
    Pose lyingWithLoad = lying;
    lyingWithLoad.held = Held::Load;
    Pose curled;
    curled.curled = true;
    // The order fixes each frame's cell on the page and puts "stand" first, as the slot's starting
    // attachment. The names are what the skins and animations below refer to, so a rename has to
    // be made there too.
    sheet.frames = {
        {"stand", pose(0, Arms::Sides, Held::Nothing)},
        {"step_a", pose(1, Arms::Sides, Held::Nothing)},
        {"step_b", pose(-1, Arms::Sides, Held::Nothing)},
        {"mop_a", pose(0, Arms::Forward, Held::Mop, -1)},
        {"mop_b", pose(0, Arms::Forward, Held::Mop, 1)},
        {"mop_walk_a", pose(1, Arms::Forward, Held::Mop, -0.6)},
        {"mop_walk_b", pose(-1, Arms::Forward, Held::Mop, 0.6)},
        {"load_stand", pose(0, Arms::Forward, Held::Load)},
        {"load_a", pose(0.8, Arms::Forward, Held::Load)},
        {"load_b", pose(-0.8, Arms::Forward, Held::Load)},
        {"down", lying},
        {"down_load", lyingWithLoad},
        {"pose", pose(0, Arms::Wide, Held::Nothing)},
        {"fallen", curled},
    };
    // Every skin the animator can ask for exists; most draw as the default one. The fall without a
    // direction plays the carrying stand, which this skin draws as the player in a heap.
    sheet.skins = {{"cleaning", {}},
                   {"knocked", {}},
                   {"knocked_carrying", {}},
                   {"pose", {}},
                   {"fallen", {{"load_stand", "fallen"}, {"stand", "fallen"}}},
                   {"player", {}}};
    sheet.animations = {
        Still("idle", "stand"),
        Gait("walk", 0.5, "step_a", "step_b", "stand"),
        Gait("run", 0.36, "step_a", "step_b", "stand"),
        Gait("sneak", 0.8, "step_a", "step_b", "stand"),
        {"clean", 0.6, "body", {{0.0, "mop_a"}, {0.3, "mop_b"}}, {}},
        Gait("clean_walk", 0.5, "mop_walk_a", "mop_walk_b", "mop_a"),
        Still("carry_idle", "load_stand"),
        Gait("carry_walk", 0.6, "load_a", "load_b", "load_stand"),
        Still("knockdown", "down"),
        Still("knockdown_carry", "down_load"),
        Still("pose", "pose"),
        Still("stand", "stand"),
        Still("talk", "stand"),
        Still("reach", "stand"),
        Still("catch", "stand"),
        Still("cheer", "pose"),
        Still("wave", "pose"),
    };
    return sheet;
}

std::vector<Look> PlayerArt::Looks() {
    const Look base = Sheet().look;
    // Each look another coat and cap; face, hair, shoes and the rim stay the caretaker's own.
    auto dressed = [&](Rgba body, Rgba sleeve, Rgba cap, Rgba brim) {
        Look look = base;
        look.body = body;
        look.sleeve = sleeve;
        look.cap = cap;
        look.brim = brim;
        return look;
    };
    // The position in this list is the number in the file names, so inserting a look in the middle
    // renumbers those after it.
    return {
        base,
        dressed({168, 40, 48, 255}, {136, 30, 38, 255}, {240, 236, 224, 255}, {190, 186, 176, 255}),
        dressed({36, 52, 112, 255}, {28, 40, 90, 255}, {214, 52, 44, 255}, {160, 30, 30, 255}),
        dressed({104, 112, 48, 255}, {84, 90, 38, 255}, {240, 140, 40, 255}, {190, 96, 24, 255}),
        dressed({110, 52, 112, 255}, {88, 40, 90, 255}, {150, 226, 190, 255}, {90, 170, 140, 255}),
        dressed({120, 122, 128, 255}, {96, 98, 104, 255}, {236, 120, 170, 255}, {190, 80, 130, 255}),
        dressed({206, 164, 52, 255}, {170, 132, 40, 255}, {52, 110, 206, 255}, {34, 74, 160, 255}),
        dressed({34, 86, 52, 255}, {26, 68, 40, 255}, {236, 222, 180, 255}, {190, 170, 124, 255}),
        dressed({40, 38, 46, 255}, {30, 28, 36, 255}, {230, 186, 60, 255}, {180, 136, 36, 255}),
        dressed({110, 170, 220, 255}, {86, 140, 188, 255}, {220, 60, 60, 255}, {170, 40, 40, 255}),
        dressed({228, 228, 232, 255}, {196, 196, 204, 255}, {120, 70, 180, 255}, {86, 48, 140, 255}),
    };
}

std::vector<ArtFile> PlayerArt::Make() {
    const CharacterSheet sheet = Sheet();
    std::vector<ArtFile> files = sheet.Draw();
    const std::vector<Look> looks = Looks();
    for (std::size_t k = 0; k < looks.size(); ++k) {
        // Padded to two digits: 0 gives "00" and 10 gives "10".
        const std::string number = (k < 10 ? "0" : "") + std::to_string(k);
        std::string page = sheet.folder + "/" + sheet.name + ".png";
        // Look 0 is the sheet's own, whose page Draw has already made, so its material points at
        // that page and no second copy is written.
        if (k > 0) {
            page = sheet.folder + "/" + sheet.name + "_look" + number + ".png";
            files.push_back({page, sheet.DrawPage(looks[k])});
        }
        files.push_back(
            SkeletonMaterialFile(sheet.folder + "/" + sheet.name + "_look" + number + ".mat", page));
    }
    return files;
}

} // namespace gloamwick::artgen
