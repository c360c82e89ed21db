/*
 * Derives board names from the mode number, so the enum and kLeaderboardCount must grow together.
 */
#include "game/platform/LeaderboardId.h"

#include <cstdio>

namespace gloamwick {

std::string ToString(LeaderboardId board) {
    const auto index = static_cast<int>(board);
    if (index == 0) return "Story";
    if (index > 0 && index < kLeaderboardCount) {
        char name[8];
        // Mode 3 becomes "Mode03", six characters plus the terminator.
        std::snprintf(name, sizeof name, "Mode%02d", index);
        return name;
    }
    return std::to_string(index);
}

} // namespace gloamwick
