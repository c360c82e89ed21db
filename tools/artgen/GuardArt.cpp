/*
 * Describes the guard as data and paints one ring picture. Sheet sets the colours, the views and
 * the posed frames, then lists animations whose keys refer to those frames by name, so renaming a
 * frame means changing Still, Gait or Blow's keys too. NoiseRing computes its pixels itself and
 * returns the PNG with its sprite file.
 */
#include "tools/artgen/GuardArt.h"

#include "tools/artgen/Image.h"

#include <algorithm>
#include <cmath>

namespace gloamwick::artgen {

namespace {

constexpr const char* kSlot = "body";

SkeletonFile::Animation Still(std::string name, std::string frame) {
    return {std::move(name), 1.0, kSlot, {{0.0, std::move(frame)}}, {}};
}

SkeletonFile::Animation Gait(std::string name, double duration) {
    // Four equal beats with the standing frame between the steps, so one foot does not jump
    // straight to the other: 0.6 puts the keys at 0, 0.15, 0.3 and 0.45.
    const double q = duration / 4.0;
    return {std::move(name),
            duration,
            kSlot,
            {{0.0, "step_a"}, {q, "stand"}, {2 * q, "step_b"}, {3 * q, "stand"}},
            {}};
}

// Arms out, then the blow: the hit event lands it.
SkeletonFile::Animation Blow(std::string name) {
    // The event and the strike key share the time 0.3; move them together, or the hit parts from
    // the picture of it.
    return {std::move(name), 0.8, kSlot, {{0.0, "reach"}, {0.3, "strike"}}, {{0.3, "hit"}}};
}

} // namespace

CharacterSheet GuardArt::Sheet() {
    using Arms = Pose::Arms;
    CharacterSheet sheet;
    sheet.folder = "art/guard";
    sheet.name = "guard";
    // Night-blue uniform and a red cap: the brim shows where the guard looks.
    sheet.look = Look{
        .body = {34, 44, 86, 255},
        .sleeve = {28, 36, 70, 255},
        .skin = {214, 168, 132, 255},
        .hair = {30, 26, 24, 255},
        .cap = {172, 36, 40, 255},
        .brim = {240, 220, 90, 255},
        .shoes = {24, 22, 24, 255},
        .outline = {12, 12, 18, 255},
    };
    sheet.views = {{"down", 180.0}, {"up", 0.0}, {"right", 90.0}, {"downright", 135.0}, {"upright", 45.0}};
    auto pose = [](double stride, Arms arms) {
        Pose p;
        p.stride = stride;
        p.arms = arms;
        return p;
    };
    sheet.frames = {
        {"stand", pose(0, Arms::Sides)},      {"step_a", pose(1, Arms::Sides)},
        {"step_b", pose(-1, Arms::Sides)},    {"reach", pose(0, Arms::Wide)},
        {"strike", pose(0.6, Arms::Forward)},
    };
    sheet.skins = {{"guard", {}}};
    sheet.animations = {
        Still("idle", "stand"),
        Gait("walk", 0.6),
        Gait("run", 0.4),
        Still("stand", "stand"),
        Still("talk", "stand"),
        Blow("reach"),
        Blow("catch"),
        // A guard in reserve (the awakener): arms out when ready, standing once awake.
        Still("ready", "reach"),
        Still("awake", "stand"),
    };
    return sheet;
}

std::vector<ArtFile> GuardArt::NoiseRing() {
    constexpr int size = 8 * kPixelsPerUnit;
    Image image(size, size);
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    // The fade reaches 3 pixels either side of the radius, so the 3 pixels left outside let it end
    // at the picture's border instead of being cut off.
    const float radius = static_cast<float>(size) / 2.0f - 3.0f, width = 3.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - centre, dy = static_cast<float>(y) - centre;
            const float off = std::abs(std::sqrt(dx * dx + dy * dy) - radius);
            // Full on the ring's line and zero from 3 pixels away: 1.5 pixels off gives 0.5, an
            // alpha of 110.
            const float a = std::clamp(1.0f - off / width, 0.0f, 1.0f);
            image.Set(x, y, Rgba{236, 232, 210, static_cast<std::uint8_t>(std::lround(a * 220.0f))});
        }
    return {{"art/guard/noise_ring.png", image.EncodePng()}, SpriteFile("art/guard/noise_ring")};
}

} // namespace gloamwick::artgen
