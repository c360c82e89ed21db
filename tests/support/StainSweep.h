#pragma once
// The rows a scripted player sweeps to clean the level's stains: for each stain, rows half a unit
// apart across its picture, each started a unit left of the stain (the mop sits ahead of the player
// facing right) and ended once the player has passed its right edge.
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "game/gameplay/cleaning/Stain.h"
#include "game/guards/GuardController.h"

#include <vector>

namespace gloamwick::testing {

// Roads that teleport the player across the rooms (the sweeps below) take the level's guards off
// first, so that no round happens to catch him on the way and reload the level under the road; the
// guards are played in their own tests and the levels' scripted runs.
inline void SendGuardsOff() {
    for (GuardController* guard : engine::Object::FindObjectsOfType<GuardController>())
        guard->gameObject()->SetActive(false);
}

struct SweepRow {
    engine::Vector2 start;
    float endX = 0.0f;
};

// The rows of one stain.
inline std::vector<SweepRow> SweepRowsOf(const Stain& stain) {
    std::vector<SweepRow> rows;
    const engine::Vector3 centre = stain.transform()->position();
    const float half = static_cast<float>(stain.Size) / stain.PixelsPerUnit / 2.0f;
    for (float row = -half + 0.3f; row < half; row += 0.5f)
        rows.push_back({engine::Vector2(centre.x - half - 1.0f, centre.y + row), centre.x + half});
    return rows;
}

inline std::vector<SweepRow> StainSweepRows() {
    std::vector<SweepRow> rows;
    for (const Stain* stain : Stain::Active())
        for (const SweepRow& row : SweepRowsOf(*stain))
            rows.push_back(row);
    return rows;
}

} // namespace gloamwick::testing
