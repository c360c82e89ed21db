#pragma once
#include "engine/Serialization.h"

#include <array>
#include <cstdint>

namespace gloamwick {

// The saved state of one gameplay scene: unlocked, cleaned, finished, and the best result in each of
// the game modes 1 to 20.
class LevelProgress {
  public:
    static constexpr int ModeCount = 20;
    // The mark of a level cleaned completely in story mode; the level pages show it.
    static constexpr int FullCleanMark = 100;

    bool Unlocked = false;
    // 0, or FullCleanMark.
    std::int32_t CleanMark = 0;
    bool Completed = false;
    // By game mode - 1; -1 means no result yet.
    std::array<std::int32_t, ModeCount> Results;

    LevelProgress() { Results.fill(-1); }

    // The stored best of a mode (clamped into 1 to 20).
    int GetResult(int mode) const;
    // Keeps the better of the stored result and `value`: lower times, higher delivery counts. True when
    // `value` was stored; an equal result never replaces the stored one.
    bool RecordResult(int mode, int value);

    // How a mode's results rank, as the platform services' result table gives it (modes 0 to 20): 1 for
    // times (lower is better), 2 for the delivery counts of modes 13, 14 and 16 (higher is better).
    static int ResultKind(int mode);

    void VisitFields(engine::FieldVisitor& visitor);
};

} // namespace gloamwick
