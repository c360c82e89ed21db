#pragma once
#include "game/core/ActionCode.h"
#include "game/platform/IPlatformBackend.h"

namespace gloamwick {

// The back-end of platform type 4: no platform behind it. It answers as if the player were signed in,
// remembers the last leaderboard asked for, and on every scene load waits for the menus' MenuReset.
class PlatformBackend4 final : public IPlatformBackend {
  public:
    int Level = 0;
    int DisplayKind = 0;

    ~PlatformBackend4() override;

    // Sets Initialized and subscribes ShowAchievements to GameEvents::SceneLoaded.
    void Init() override;
    bool IsAuthenticated() override { return true; }
    // Subscribes the release handler, which waits for MenuReset.
    void ShowAchievements() override;
    void ReportAchievement(const std::string&, AchievementId, float) override {}
    bool IsAchievementDone(AchievementId) override { return false; }
    void ReportSteps(int, int, int, AchievementId) override {}
    void ReportScore(const std::string&, int, LeaderboardId) override {}
    // Stores the level and the display kind.
    void ShowLeaderboard(LeaderboardId mode, int level, int sortOrder, int displayKind) override;
    void RequestLeaderboardText(LeaderboardId, int) override {}
    // Throws NotImplementedException.
    void ShowLeaderboards() override;
    bool Initialized() override { return initialized_; }
    void SetInitialized(bool value) override { initialized_ = value; }
    bool IsReady() override { return true; }

    // How many release handlers are subscribed.
    int WaitingForMenuReset() const { return releaseSubscriptions_; }

  private:
    void OnActionReleased(ActionCode code);

    bool initialized_ = false;
    bool sceneSubscribed_ = false;
    int releaseSubscriptions_ = 0;
};

} // namespace gloamwick
