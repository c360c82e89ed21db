/*
 * Turns achievement and board names into prefixed identifiers and hands the reports to
 * SendProgress and SendScore. The two overrides ending in Now make the calls to the engine's
 * social API, and the platform's answers go to the log.
 */
#include "game/platform/GameCenterService.h"

#include "engine/Debug.h"
#include "engine/social/GameCenterPlatform.h"
#include "engine/social/Social.h"
#include "game/platform/ScoreLogLine.h"

namespace gloamwick {
namespace {

constexpr const char* kProgressReported = "Platform: achievement reported";
constexpr const char* kProgressFailed = "Platform: the achievement report failed";

void LogProgressAnswer(bool success) {
    engine::Debug::Log(success ? kProgressReported : kProgressFailed);
}

} // namespace

void GameCenterService::Init() {
    Authenticate();
    engine::GameCenterPlatform::ShowDefaultAchievementCompletionBanner(true);
}

std::string GameCenterService::AchievementIdentifier(AchievementId id) const {
    return kIdentifierPrefix + ToString(id);
}

// The identifier is built from the name alone, so the name has to match ToString of the id for
// both to mean the same achievement.
void GameCenterService::ReportAchievement(const std::string& name, AchievementId, float) {
    // Every caller reports a completion; Game Center gets it as such whatever the progress says.
    SendProgress(kIdentifierPrefix + name, 100.0);
}

void GameCenterService::ReportProgressNow(const std::string& identifier, double percent) {
    engine::Social::ReportProgress(identifier, percent,
                                   ProgressAnswer(identifier, percent, LogProgressAnswer));
}

void GameCenterService::ReportScore(const std::string& boardName, int score, LeaderboardId) {
    // The board name "Mode03" is sent as "gloamwick.Mode03"; the board's id plays no part.
    SendScore(score, LeaderboardIdentifier(boardName));
}

void GameCenterService::ReportScoreNow(std::int64_t score, const std::string& identifier) {
    // Logged before the call, so the attempt shows even if no answer comes.
    engine::Debug::Log(ScoreLogLine::Text(score, identifier));
    engine::Social::ReportScore(score, identifier, ScoreLogLine::LogAnswer);
}

} // namespace gloamwick
