/*
 * Signs the local user in, holds reports back until that has happened, and turns game requests
 * into engine::Social calls. SendProgress and SendScore pass a report to the derived class at once
 * or put it in kept_, which SignedIn empties when it finds the user signed in. done_ gathers
 * completed identifiers from the load at sign-in and from acknowledged reports. The callbacks hold
 * a weak copy of alive_ and check it before they touch the object, because an answer can come
 * after its destruction.
 */
#include "game/platform/SocialPlatformBackend.h"

#include "engine/Debug.h"
#include "engine/social/Social.h"
#include "game/core/GameEvents.h"
#include "game/platform/LeaderboardInfo.h"
#include "game/platform/NotImplementedException.h"
#include "game/platform/PlatformBackend7.h"
#include "game/platform/PlatformServices.h"

#include <algorithm>

namespace gloamwick {
namespace {

constexpr const char* kSignedIn = "Platform: the player is signed in";
constexpr const char* kSignInFailed = "Platform: the sign-in failed";
constexpr const char* kAchievementsLoadedPrefix = "Platform: the player has ";
constexpr const char* kAchievementsLoadedSuffix = " achievements";
constexpr const char* kNoAchievements = "Platform: the player has no achievements yet";

} // namespace

SocialPlatformBackend::~SocialPlatformBackend() = default;

void SocialPlatformBackend::Authenticate() {
    engine::Social::localUser().Authenticate([this, alive = std::weak_ptr<bool>(alive_)](bool success) {
        if (!success) {
            engine::Debug::Log(kSignInFailed);
            return;
        }
        engine::Debug::Log(kSignedIn);
        engine::Social::LoadAchievements([this, alive](std::vector<engine::Achievement> achievements) {
            if (achievements.empty()) {
                engine::Debug::Log(kNoAchievements);
            } else {
                engine::Debug::Log(kAchievementsLoadedPrefix + std::to_string(achievements.size()) +
                                   kAchievementsLoadedSuffix);
            }
            // The logging above uses no member and may run without the back-end; done_ below may
            // not.
            if (alive.expired()) return;
            for (const auto& a : achievements)
                if (a.completed) done_.insert(a.id);
        });
        // Called for its effect, not its answer: it sends the reports kept so far.
        if (!alive.expired()) SignedIn();
    });
}

bool SocialPlatformBackend::SignedIn() {
    if (!engine::Social::localUser().authenticated()) return false;
    if (!kept_.empty()) SendKept();
    return true;
}

void SocialPlatformBackend::SendKept() {
    // The list is taken out before the loop. Otherwise a report method that reached SignedIn again
    // would send the same entries twice, and one that kept a new report would change the vector
    // being walked.
    auto kept = std::move(kept_);
    kept_.clear();
    for (const auto& report : kept) {
        if (report.score)
            ReportScoreNow(report.value, report.identifier);
        else
            ReportProgressNow(report.identifier, report.percent);
    }
}

void SocialPlatformBackend::SendProgress(const std::string& identifier, double percent) {
    if (SignedIn()) return ReportProgressNow(identifier, percent);
    // Only progress entries are merged, never scores. Reports of 25, 50 and 40 percent for one
    // identifier leave a single entry at 50, in the place of the first.
    auto same = std::find_if(kept_.begin(), kept_.end(),
                             [&](const Kept& k) { return !k.score && k.identifier == identifier; });
    if (same != kept_.end())
        same->percent = std::max(same->percent, percent);
    else
        kept_.push_back({false, identifier, percent, 0});
}

void SocialPlatformBackend::SendScore(std::int64_t score, const std::string& identifier) {
    if (SignedIn()) return ReportScoreNow(score, identifier);
    kept_.push_back({true, identifier, 0.0, score});
}

std::function<void(bool)> SocialPlatformBackend::ProgressAnswer(const std::string& identifier, double percent,
                                                                std::function<void(bool)> log) {
    return
        [this, alive = std::weak_ptr<bool>(alive_), identifier, percent, log = std::move(log)](bool success) {
            // The log function runs before the alive check, so it must not depend on the back-end
            // still existing.
            log(success);
            if (success && percent >= 100.0 && !alive.expired()) done_.insert(identifier);
        };
}

void SocialPlatformBackend::ShowLeaderboard(LeaderboardId mode, int level, int, int) {
    if (mode == LeaderboardId::Story) return;
    RequestLeaderboardText(mode, level);
}

void SocialPlatformBackend::RequestLeaderboardText(LeaderboardId mode, int) {
    const LeaderboardInfo row = PlatformServices::Leaderboards.at(static_cast<std::size_t>(mode));
    engine::Social::LoadScores(LeaderboardIdentifier(ToString(mode)),
                               [alive = std::weak_ptr<bool>(alive_), row](std::vector<std::int64_t> scores) {
                                   if (alive.expired()) return;
                                   // Has to come before the choice of the best score, since min
                                   // and max need at least one element.
                                   if (scores.empty()) {
                                       GameEvents::RaiseMessageRequested({});
                                       return;
                                   }
                                   // Of 900, 750 and 1200, a board where lower is better gives
                                   // 750, and one where higher is better gives 1200.
                                   const auto best = row.SortOrder == LeaderboardInfo::kHigherIsBetter
                                                         ? std::ranges::max(scores)
                                                         : std::ranges::min(scores);
                                   GameEvents::RaiseMessageRequested(PlatformBackend7::ResultMessage(
                                       static_cast<int>(best), row.DisplayKind));
                               });
}

void SocialPlatformBackend::ShowAchievements() {
    if (SignedIn()) engine::Social::ShowAchievementsUI();
}

bool SocialPlatformBackend::IsAchievementDone(AchievementId id) {
    // The result is ignored on purpose: the call gives kept reports a chance to go out, while the
    // answer comes from done_ even when the player is not signed in.
    SignedIn();
    return done_.contains(AchievementIdentifier(id));
}

void SocialPlatformBackend::ReportSteps(int /*kind*/, int count, int goal, AchievementId id) {
    // A goal of zero would divide by zero below, and a negative one would give clamp an upper
    // bound under its lower bound.
    if (goal <= 0) {
        engine::Debug::LogWarning("Platform: counted achievement " + ToString(id) + " has no goal (" +
                                  std::to_string(goal) + "); nothing is reported");
        return;
    }
    // With a goal of 10, a count of 4 sends 40 percent and a count of 15 is cut to 10 and sends
    // 100. A reached goal gives exactly 1.0, so it passes the 100.0 test in ProgressAnswer.
    const double share = static_cast<double>(std::clamp(count, 0, goal)) / goal;
    SendProgress(AchievementIdentifier(id), share * 100.0);
}

bool SocialPlatformBackend::Initialized() {
    throw NotImplementedException("IPlatformBackend.Initialized");
}

void SocialPlatformBackend::SetInitialized(bool) {
    throw NotImplementedException("IPlatformBackend.Initialized");
}

} // namespace gloamwick
