#pragma once
#include "engine/MonoBehaviour.h"
#include "game/core/GameMode.h"
#include "game/core/IAchievementReporter.h"
#include "game/platform/AchievementId.h"
#include "game/platform/IPlatformBackend.h"
#include "game/platform/LeaderboardId.h"
#include "game/platform/LeaderboardInfo.h"

#include <array>
#include <memory>

namespace gloamwick {

// The game's one door to achievements and leaderboards, on the persistent object. At start it creates
// the back-end that PlatformType names, and every request goes through it. Operations called before
// start throw engine::NullReferenceException and send nothing.
class PlatformServices : public engine::MonoBehaviour, public IAchievementReporter {
  public:
    // Serialized; chooses the back-end: 2 Game Center, 4, 6 and 7 the back-ends without a platform,
    // anything else the default back-end over the engine's social API.
    int PlatformType = 0;
    // Made at start and never replaced; the options screen opens the achievements through it.
    std::unique_ptr<IPlatformBackend> Backend;

    // One row per game mode (= LeaderboardId): how its result ranks and shows. Times (lower is better,
    // milliseconds) but for the delivery modes, which count.
    static constexpr std::array<LeaderboardInfo, kLeaderboardCount> Leaderboards = [] {
        std::array<LeaderboardInfo, kLeaderboardCount> rows{};
        for (int mode = 0; mode < kLeaderboardCount; ++mode) {
            const bool count = GameMode::IsDelivery(mode);
            rows[mode] =
                LeaderboardInfo(static_cast<LeaderboardId>(mode),
                                count ? LeaderboardInfo::kHigherIsBetter : LeaderboardInfo::kLowerIsBetter,
                                count ? LeaderboardInfo::kPlainNumber : LeaderboardInfo::kMilliseconds);
        }
        return rows;
    }();

    PlatformServices();
    ~PlatformServices() override;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // `progress` is a fraction; every caller reports a completion with 1.0.
    void ReportAchievement(AchievementId id, float progress);
    void ReportAchievement(int id, float progress) override {
        ReportAchievement(static_cast<AchievementId>(id), progress);
    }
    void ReportSteps(int kind, int count, int goal, AchievementId id);
    void ReportSteps(int kind, int count, int goal, int id) override {
        ReportSteps(kind, count, goal, static_cast<AchievementId>(id));
    }
    bool IsAchievementDone(AchievementId id);
    bool IsAchievementDone(int id) { return IsAchievementDone(static_cast<AchievementId>(id)); }
    bool IsSignedIn();
    // Sends the score of a game mode only when the player is signed in, and tells whether it did.
    bool ReportIfSignedIn(LeaderboardId board, int score);
    bool ReportIfSignedIn(int mode, int score) {
        return ReportIfSignedIn(static_cast<LeaderboardId>(mode), score);
    }
    // The mode's row of Leaderboards goes with the request; a mode outside the table throws
    // std::out_of_range and sends nothing.
    void ShowLeaderboard(LeaderboardId mode, int level);
    // ShowLeaderboard by the numbers the level-end panel holds: the game mode and the next level.
    void ReportByTable(int index, int value) { ShowLeaderboard(static_cast<LeaderboardId>(index), value); }
    // The answer comes as GameEvents::MessageRequested.
    void RequestLeaderboardText(LeaderboardId mode, int level);
    void ShowLeaderboards();
    bool IsReady();

    // Pauses the game and shows the notice that the service is not available (user-interface text
    // ServiceUnavailable); OnNotAvailableClosed runs when the player confirms it.
    void ShowNotAvailableNotice();
    // In the return scene and the scene after the last level the play state is dropped; anywhere else
    // the game goes on as it was before the notice.
    void OnNotAvailableClosed();

    // Handler of GameEvents::SceneLoaded: a gameplay scene with a look other than the default reports
    // the NewLook achievement.
    void OnSceneLoaded();

  private:
    IPlatformBackend& Current();

    bool subscribed_ = false;
    bool pausedForNotice_ = false;
};

} // namespace gloamwick
