#pragma once
#include "game/platform/SocialPlatformBackend.h"

namespace gloamwick {

// The default back-end (every platform type without one of its own): the engine's social API with
// the bare achievement and board names.
class SocialService final : public SocialPlatformBackend {
  public:
    void Init() override { Authenticate(); }
    // `progress` is the game's fraction; the platform gets the percentage.
    void ReportAchievement(const std::string& name, AchievementId id, float progress) override;
    void ReportScore(const std::string& boardName, int score, LeaderboardId board) override;
    // Ready once the player is signed in.
    bool IsReady() override { return SignedIn(); }

  protected:
    std::string AchievementIdentifier(AchievementId id) const override { return ToString(id); }
    std::string LeaderboardIdentifier(const std::string& boardName) const override { return boardName; }
    void ReportProgressNow(const std::string& identifier, double percent) override;
    void ReportScoreNow(std::int64_t score, const std::string& identifier) override;
};

} // namespace gloamwick
