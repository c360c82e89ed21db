#pragma once
#include <string>

namespace gloamwick {

// One leaderboard per game mode; the value is the mode number (0 story mode). A value's name is the
// board's name on the platform.
enum class LeaderboardId : int {
    Story = 0,
    Mode01,
    Mode02,
    Mode03,
    Mode04,
    Mode05,
    Mode06,
    Mode07,
    Mode08,
    Mode09,
    Mode10,
    Mode11,
    Mode12,
    Mode13,
    Mode14,
    Mode15,
    Mode16,
    Mode17,
    Mode18,
    Mode19,
    Mode20,
};

inline constexpr int kLeaderboardCount = 21;

// The board's name; a value without a name is written as its number.
std::string ToString(LeaderboardId board);

} // namespace gloamwick
