#include "tools/artgen/PlayerArt.h"

#include <map>
#include <stdexcept>

namespace gloamwick::artgen {

namespace {

constexpr const char* kSlot = "body";

SkeletonFile::Animation Still(std::string name, std::string frame) {
    return {std::move(name), 1.0, kSlot, {{0.0, std::move(frame)}}, {}};
}

// A two-step gait over `duration` seconds: a foot forward, together, the other foot, together; a step
// event as each foot comes down (not at the start: starting to move is a noise of its own).
SkeletonFile::Animation Gait(std::string name, double duration, const std::string& a, const std::string& b,
                             const std::string& between) {
    const double q = duration / 4.0;
    return {std::move(name),
            duration,
            kSlot,
            {{0.0, a}, {q, between}, {2 * q, b}, {3 * q, between}},
            {{q, "step"}, {3 * q, "step"}}};
}

} // namespace

std::vector<ArtFile> CharacterSheet::Draw() const {
    Atlas atlas(frameSize, frameSize, static_cast<int>(frames.size()), static_cast<int>(views.size()));
    // Regions by view, then by frame name.
    std::vector<std::map<std::string, Region>> regions(views.size());
    for (std::size_t v = 0; v < views.size(); ++v)
        for (const Frame& frame : frames) {
            Image image(frameSize, frameSize);
            Pose pose = frame.pose;
            pose.facing = views[v].facing;
            DrawFigure(image, look, pose);
            regions[v][frame.attachment] = atlas.Add(image);
        }

    std::vector<ArtFile> files;
    const std::string page = folder + "/" + name + ".png";
    files.push_back({page, atlas.page().EncodePng()});
    for (std::size_t v = 0; v < views.size(); ++v) {
        SkeletonFile file;
        file.pixelsPerUnit = pixelsPerUnit;
        file.defaultSkin = "normal";
        file.pageName = name;
        file.pageTexture = page;
        file.slots = {{kSlot, frames.front().attachment}};
        SkeletonFile::Skin normal{"normal", {}};
        for (const Frame& frame : frames)
            normal.attachments.push_back({kSlot, frame.attachment, regions[v].at(frame.attachment)});
        file.skins.push_back(normal);
        for (const auto& [skinName, overrides] : skins) {
            SkeletonFile::Skin skin{skinName, {}};
            for (const auto& [attachment, frameName] : overrides) {
                auto found = regions[v].find(frameName);
                if (found == regions[v].end())
                    throw std::invalid_argument("skin " + skinName + ": no frame " + frameName);
                skin.attachments.push_back({kSlot, attachment, found->second});
            }
            file.skins.push_back(skin);
        }
        file.events = {"step", "hit", "freeze"};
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

} // namespace gloamwick::artgen
