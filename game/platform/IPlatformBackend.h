#pragma once
#include "game/platform/AchievementId.h"
#include "game/platform/LeaderboardId.h"

#include <string>

namespace gloamwick {

// What PlatformServices asks of the back-end it created at start: sign-in state, achievements,
// counted achievements, scores and the leaderboard views. A back-end that has no platform for an
// operation throws NotImplementedException from it.
class IPlatformBackend {
  public:
    virtual ~IPlatformBackend() = default;

    virtual void Init() = 0;
    virtual bool IsAuthenticated() = 0;
    virtual void ShowAchievements() = 0;
    // `progress` is a fraction: 1.0 is complete.
    virtual void ReportAchievement(const std::string& name, AchievementId id, float progress) = 0;
    virtual bool IsAchievementDone(AchievementId id) = 0;
    virtual void ReportSteps(int kind, int count, int goal, AchievementId id) = 0;
    virtual void ReportScore(const std::string& boardName, int score, LeaderboardId board) = 0;
    virtual void ShowLeaderboard(LeaderboardId mode, int level, int sortOrder, int displayKind) = 0;
    // An answer, if any, is raised as GameEvents::MessageRequested.
    virtual void RequestLeaderboardText(LeaderboardId mode, int level) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual bool Initialized() = 0;
    virtual void SetInitialized(bool value) = 0;
    virtual bool IsReady() = 0;
};

} // namespace gloamwick
