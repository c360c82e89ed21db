/*
 * Answers leaderboard requests from the stored progress and raises the answer as a message.
 * ShowLeaderboard keeps the display kind before it hands over to RequestLeaderboardText; a direct
 * request is therefore shown in the kind kept last.
 */
#include "game/platform/PlatformBackend7.h"

#include "game/core/GameEvents.h"
#include "game/platform/LeaderboardInfo.h"
#include "game/platform/PlatformProgress.h"

#include <charconv>
#include <string>
#include <vector>

namespace gloamwick {
namespace {

// The result as the shortest decimal text of the float it is shown as.
std::string ResultText(int result) {
    char text[32];
    // to_chars writes no terminating null, so the string is cut at the returned end: 1500 fills
    // four characters and gives "1500".
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(result)).ptr;
    return std::string(text, end);
}

} // namespace

void PlatformBackend7::ShowLeaderboard(LeaderboardId mode, int level, int, int displayKind) {
    if (mode == LeaderboardId::Story) return;
    DisplayKind = displayKind;
    RequestLeaderboardText(mode, level);
}

void PlatformBackend7::RequestLeaderboardText(LeaderboardId mode, int level) {
    // Level 3 reads entry 2.
    const int result = PlatformProgress::GetResult(level - 1, static_cast<int>(mode));
    if (result < 0) {
        GameEvents::RaiseMessageRequested({});
        return;
    }
    GameEvents::RaiseMessageRequested(ResultMessage(result, DisplayKind));
}

std::vector<std::string> PlatformBackend7::ResultMessage(int result, int displayKind) {
    const std::string unit = displayKind == LeaderboardInfo::kMilliseconds ? kTimeUnit : "";
    return {"", ResultText(result) + unit, ""};
}

} // namespace gloamwick
