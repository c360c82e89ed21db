#pragma once
#include "game/platform/SocialPlatformBackend.h"

namespace gloamwick {

// The back-end of platform type 2: Game Center through the engine's social API. Achievements and
// boards are sent under the game's identifier prefix, and every achievement report is a completion.
class GameCenterService final : public SocialPlatformBackend {
  public:
    // Put in front of achievement and leaderboard names to form the platform's identifiers.
    static constexpr const char* kIdentifierPrefix = "gloamwick.";

    // Signs the player in and turns the platform's completion banner on.
    void Init() override;
    void ReportAchievement(const std::string& name, AchievementId id, float progress) override;
    void ReportScore(const std::string& boardName, int score, LeaderboardId board) override;
    bool IsReady() override { return true; }

  protected:
    std::string AchievementIdentifier(AchievementId id) const override;
    std::string LeaderboardIdentifier(const std::string& boardName) const override {
        return kIdentifierPrefix + boardName;
    }
    void ReportProgressNow(const std::string& identifier, double percent) override;
    void ReportScoreNow(std::int64_t score, const std::string& identifier) override;
};

} // namespace gloamwick
