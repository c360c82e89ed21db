#pragma once
#include "game/platform/IPlatformBackend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gloamwick {

// What the two back-ends over the engine's social API share: the sign-in at Init with the loading of
// the player's achievements, reports kept while the player is not signed in, and the answer to
// "is this achievement done". The back-ends differ in the identifiers they send and the lines they log.
//
// A report made before the sign-in has completed, or after it failed, is kept (one entry per
// achievement, the highest progress; every score) and sent as soon as the player is found signed in:
// when the sign-in succeeds, or at the next request of the game after a later sign-in of the run.
class SocialPlatformBackend : public IPlatformBackend {
  public:
    ~SocialPlatformBackend() override;

    bool IsAuthenticated() override { return SignedIn(); }
    void ShowAchievements() override;
    // Done when the platform listed it complete at sign-in, or acknowledged a complete report since.
    bool IsAchievementDone(AchievementId id) override;
    // Counted achievements go to the platform as the share of the goal reached.
    void ReportSteps(int kind, int count, int goal, AchievementId id) override;
    // Story mode shows nothing; any other mode answers as RequestLeaderboardText.
    void ShowLeaderboard(LeaderboardId mode, int level, int sortOrder, int displayKind) override;
    // The player's best score on the mode's board as the platform keeps it (its boards are by mode,
    // so the level does not change the answer), in the form of PlatformBackend7::ResultMessage; no
    // parts when the board has no score. The answer comes a frame or more later.
    void RequestLeaderboardText(LeaderboardId mode, int level) override;
    void ShowLeaderboards() override {}
    bool Initialized() override;
    void SetInitialized(bool value) override;

    // Reports waiting for the player to sign in.
    std::size_t KeptReports() const { return kept_.size(); }

  protected:
    SocialPlatformBackend() = default;

    // Asks the engine to sign the local user in; see the class comment for what follows.
    void Authenticate();
    // Whether the local user is signed in; a first look after a sign-in sends the kept reports.
    bool SignedIn();

    // Sends now when signed in, or keeps it. `percent` is the platform's percentage.
    void SendProgress(const std::string& identifier, double percent);
    void SendScore(std::int64_t score, const std::string& identifier);

    virtual std::string AchievementIdentifier(AchievementId id) const = 0;
    // The platform's identifier of the board of that name.
    virtual std::string LeaderboardIdentifier(const std::string& boardName) const = 0;
    // The back-end's own report, made while signed in; it logs its own lines.
    virtual void ReportProgressNow(const std::string& identifier, double percent) = 0;
    virtual void ReportScoreNow(std::int64_t score, const std::string& identifier) = 0;

    // The completion callback of a progress report: logs through `log`, and remembers a complete
    // achievement as done when the platform took it.
    std::function<void(bool)> ProgressAnswer(const std::string& identifier, double percent,
                                             std::function<void(bool)> log);

  private:
    struct Kept {
        bool score;
        std::string identifier;
        double percent;
        std::int64_t value;
    };

    void SendKept();

    std::vector<Kept> kept_;
    std::set<std::string> done_; // platform identifiers
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace gloamwick
