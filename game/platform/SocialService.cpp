/*
 * Reports achievement progress and scores through the engine's social API and logs each report as
 * it goes out. The two public Report calls only pass their values to the inherited SendProgress
 * and SendScore; the two Now overrides talk to the engine.
 */
#include "game/platform/SocialService.h"

#include "engine/Debug.h"
#include "engine/social/Social.h"
#include "game/platform/ScoreLogLine.h"

namespace gloamwick {
namespace {

constexpr const char* kReportingPrefix = "Platform: reporting the achievement ";
// One placeholder: the achievement's name.
constexpr const char* kReportedFormat = "Platform: achievement {0} reported";
constexpr const char* kFailedFormat = "Platform: the report of achievement {0} failed";

// Replaces the first {0} only; a text without one comes back unchanged.
std::string Format(std::string format, const std::string& name) {
    const auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, name);
    return format;
}

} // namespace

void SocialService::ReportAchievement(const std::string& name, AchievementId, float progress) {
    // Widened to double before the multiplication: a fraction of 0.5 is sent as 50.0.
    SendProgress(name, static_cast<double>(progress) * 100.0);
}

void SocialService::ReportProgressNow(const std::string& identifier, double percent) {
    engine::Debug::Log(kReportingPrefix + identifier);
    // The lambda keeps its own copy of the identifier, because the answer may come after this call
    // has returned.
    engine::Social::ReportProgress(
        identifier, percent, ProgressAnswer(identifier, percent, [identifier](bool success) {
            engine::Debug::Log(Format(success ? kReportedFormat : kFailedFormat, identifier));
        }));
}

void SocialService::ReportScore(const std::string& boardName, int score, LeaderboardId) {
    SendScore(score, boardName);
}

void SocialService::ReportScoreNow(std::int64_t score, const std::string& identifier) {
    engine::Debug::Log(ScoreLogLine::Text(score, identifier));
    engine::Social::ReportScore(score, identifier, ScoreLogLine::LogAnswer);
}

} // namespace gloamwick
