#pragma once
#include "game/platform/IPlatformBackend.h"

#include <string>
#include <vector>

namespace gloamwick {

// The back-end of platform type 7: no platform behind it. Its leaderboard is the player's own best
// result, raised as GameEvents::MessageRequested for the text panel and the results screen.
class PlatformBackend7 final : public IPlatformBackend {
  public:
    // The text after a result shown as a time.
    static constexpr const char* kTimeUnit = " ms";

    // Set by ShowLeaderboard; a result of kind LeaderboardInfo::kMilliseconds gets kTimeUnit.
    int DisplayKind = 0;

    // The answer that shows one best result: three parts (empty, the result, empty), the result
    // followed by kTimeUnit when it is of kind LeaderboardInfo::kMilliseconds.
    static std::vector<std::string> ResultMessage(int result, int displayKind);

    void Init() override { initialized_ = true; }
    bool IsAuthenticated() override { return true; }
    void ShowAchievements() override {}
    void ReportAchievement(const std::string&, AchievementId, float) override {}
    bool IsAchievementDone(AchievementId) override { return false; }
    void ReportSteps(int, int, int, AchievementId) override {}
    void ReportScore(const std::string&, int, LeaderboardId) override {}
    // Story mode shows nothing; any other mode stores the display kind and answers as
    // RequestLeaderboardText.
    void ShowLeaderboard(LeaderboardId mode, int level, int sortOrder, int displayKind) override;
    // The best result of the level (its build index) in the mode: three parts (empty, the result,
    // empty), or none when there is no result. A level outside the progress record throws
    // std::out_of_range and raises nothing.
    void RequestLeaderboardText(LeaderboardId mode, int level) override;
    void ShowLeaderboards() override {}
    bool Initialized() override { return initialized_; }
    void SetInitialized(bool value) override { initialized_ = value; }
    bool IsReady() override { return true; }

  private:
    bool initialized_ = false;
};

} // namespace gloamwick
