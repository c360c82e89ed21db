#pragma once
#include "game/core/ActionCode.h"
#include "game/platform/IPlatformBackend.h"

namespace gloamwick {

// The back-end of platform type 6: no platform behind it, and most operations unimplemented
// (NotImplementedException). What it does answer keeps the game going: no achievement is done, the
// achievements screen waits for the menus' MenuReset, and counted achievements, which the level's
// completion reports just before it saves, are taken quietly.
class PlatformBackend6 final : public IPlatformBackend {
  public:
    ~PlatformBackend6() override;

    void Init() override {}
    bool IsAuthenticated() override;
    void ShowAchievements() override;
    void ReportAchievement(const std::string& name, AchievementId id, float progress) override;
    bool IsAchievementDone(AchievementId) override { return false; }
    void ReportSteps(int, int, int, AchievementId) override {}
    void ReportScore(const std::string& boardName, int score, LeaderboardId board) override;
    void ShowLeaderboard(LeaderboardId mode, int level, int sortOrder, int displayKind) override;
    void RequestLeaderboardText(LeaderboardId mode, int level) override;
    void ShowLeaderboards() override;
    bool Initialized() override;
    void SetInitialized(bool value) override;
    bool IsReady() override;

    int WaitingForMenuReset() const { return releaseSubscriptions_; }

  private:
    void OnActionReleased(ActionCode code);

    int releaseSubscriptions_ = 0;
};

} // namespace gloamwick
