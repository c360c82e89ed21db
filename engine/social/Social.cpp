/*
 * Hands requests to the one installed platform or, with none, logs a warning and answers with a
 * failure or an empty list. Installed() owns the platform; Active() lends out a plain pointer that
 * is good only until SetActive() or an engine reset replaces it, so each request fetches it
 * afresh. The fallback answers go through SocialCallbacks, so a caller is not called back before
 * its own request has returned.
 */
#include "engine/social/Social.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/social/SocialCallbacks.h"

namespace engine {
namespace {

// The first call registers the reset hook, so the hook is in place before a platform can be
// stored. `platform` is static, which is why the lambda can use it without a capture.
std::unique_ptr<ISocialPlatform>& Installed() {
    static std::unique_ptr<ISocialPlatform> platform;
    static const bool hooked = [] {
        Engine::AddHook(FramePhase::Reset, [] { platform.reset(); });
        return true;
    }();
    (void)hooked;
    return platform;
}

// Without a platform nobody can be signed in: every answer is a failure, on the next frame like a
// real platform's.
void Fail(std::function<void(bool)> callback) {
    if (callback) SocialCallbacks::Later(1, [callback = std::move(callback)] { callback(false); });
}

void NoPlatform(const char* request) {
    Debug::LogWarning(std::string("Social: no social platform is installed; ") + request + " fails");
}

} // namespace

ISocialPlatform* Social::Active() {
    return Installed().get();
}

// The previous platform is destroyed by this assignment, and passing null leaves none installed.
void Social::SetActive(std::unique_ptr<ISocialPlatform> platform) {
    Installed() = std::move(platform);
}

LocalUser& Social::localUser() {
    static LocalUser user;
    return user;
}

void Social::ReportProgress(const std::string& achievementId, double percent,
                            std::function<void(bool)> callback) {
    if (auto* platform = Active())
        return platform->ReportProgress(achievementId, percent, std::move(callback));
    NoPlatform("the achievement report");
    Fail(std::move(callback));
}

void Social::ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> callback) {
    if (auto* platform = Active()) return platform->ReportScore(score, board, std::move(callback));
    NoPlatform("the score report");
    Fail(std::move(callback));
}

void Social::LoadAchievements(std::function<void(std::vector<Achievement>)> callback) {
    if (auto* platform = Active()) return platform->LoadAchievements(std::move(callback));
    NoPlatform("loading the achievements");
    if (callback) SocialCallbacks::Later(1, [callback = std::move(callback)] { callback({}); });
}

void Social::LoadScores(const std::string& board, std::function<void(std::vector<std::int64_t>)> callback) {
    if (auto* platform = Active()) return platform->LoadScores(board, std::move(callback));
    NoPlatform("loading the scores");
    if (callback) SocialCallbacks::Later(1, [callback = std::move(callback)] { callback({}); });
}

void Social::ShowAchievementsUI() {
    if (auto* platform = Active()) return platform->ShowAchievementsUI();
    NoPlatform("the achievements screen");
}

} // namespace engine
