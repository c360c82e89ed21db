#pragma once
#include "game/platform/LeaderboardId.h"

#include <string>

namespace gloamwick {

// One row of the leaderboard table: how a game mode's result is ranked and shown.
struct LeaderboardInfo {
    // SortOrder: a lower result is better (a time) or a higher one is (a count).
    static constexpr int kLowerIsBetter = 1;
    static constexpr int kHigherIsBetter = 2;
    // DisplayKind: the result is a time in milliseconds, or a plain number.
    static constexpr int kPlainNumber = 1;
    static constexpr int kMilliseconds = 3;

    LeaderboardId Board = LeaderboardId::Story;
    int SortOrder = kLowerIsBetter;
    int DisplayKind = kMilliseconds;

    constexpr LeaderboardInfo() = default;
    constexpr LeaderboardInfo(LeaderboardId board, int sortOrder, int displayKind)
        : Board(board), SortOrder(sortOrder), DisplayKind(displayKind) {}

    constexpr LeaderboardId GetBoard() const { return Board; }
    std::string ToString() const { return gloamwick::ToString(Board); }
};

} // namespace gloamwick
