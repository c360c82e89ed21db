/*
 * Answers social requests from a state in memory that is loaded from disk at sign-in.
 * Authenticate() queues its callback, and FinishSignIn() loads the file a frame later and sets
 * authenticated_, without which reports are refused and lists stay empty. A report changes state_,
 * saves the whole of it, and takes the change back when the save fails, so memory does not run
 * ahead of the disk. Delayed answers hold a weak reference to alive_ and are dropped once the
 * platform is destroyed.
 */
#include "engine/social/LocalSocialPlatform.h"

#include "engine/Debug.h"
#include "engine/content/Application.h"
#include "engine/social/SocialCallbacks.h"

#include <algorithm>
#include <cmath>

namespace engine {

// An empty folder must not become a bare "social.json", which would land in the working directory;
// FinishSignIn() reads the empty path as having no folder.
LocalSocialPlatform::LocalSocialPlatform(const std::filesystem::path& userFolder)
    : file_(userFolder.empty() ? std::filesystem::path() : userFolder / kStateFileName) {}

LocalSocialPlatform::LocalSocialPlatform() : LocalSocialPlatform(Application::persistentDataPath()) {}

LocalSocialPlatform::~LocalSocialPlatform() = default;

void LocalSocialPlatform::Answer(std::function<void(bool)> callback, bool success) {
    if (!callback) return;
    SocialCallbacks::Later(1, [alive = std::weak_ptr<bool>(alive_), callback = std::move(callback), success] {
        if (!alive.expired()) callback(success);
    });
}

void LocalSocialPlatform::Authenticate(std::function<void(bool)> callback) {
    if (authenticated_) return Answer(std::move(callback), true);
    // Only the first caller schedules the load: three calls in one frame queue three callbacks and
    // one FinishSignIn(). Empty callbacks are pushed too, because a non-empty list is what marks a
    // sign-in under way.
    const bool first = signingIn_.empty();
    signingIn_.push_back(std::move(callback));
    if (!first) return; // the sign-in under way answers this one too
    // This lambda uses `this`, so the alive check has to come first: the platform may be destroyed
    // before the next frame.
    SocialCallbacks::Later(1, [alive = std::weak_ptr<bool>(alive_), this] {
        if (!alive.expired()) FinishSignIn();
    });
}

void LocalSocialPlatform::FinishSignIn() {
    bool success = false;
    if (file_.path().empty()) {
        Debug::LogError("Social: the local platform has no user data folder; the player stays signed out");
    } else {
        try {
            state_ = file_.Load();
            success = true;
        } catch (const SocialStateFile::Error& e) {
            // The file stays as it is and nothing is written over it this run.
            Debug::LogError(std::string("Social: the player stays signed out: ") + e.what());
        }
    }
    authenticated_ = success;
    // Taken out before the calls, because a callback may ask to sign in again, which after a
    // failure starts a new round, or destroy this platform; the loop therefore touches no member.
    auto waiting = std::move(signingIn_);
    signingIn_.clear();
    for (auto& callback : waiting)
        if (callback) callback(success);
}

void LocalSocialPlatform::ReportProgress(const std::string& achievementId, double percent,
                                         std::function<void(bool)> callback) {
    if (!authenticated_) return Answer(std::move(callback), false);
    // NaN compares false with everything, so `percent < 0.0` alone would let it through. Values
    // above 100 are accepted and clamped below: 150 counts as 100.
    if (achievementId.empty() || !std::isfinite(percent) || percent < 0.0) {
        Debug::LogWarning("Social: refused the progress " + std::to_string(percent) + " of achievement \"" +
                          achievementId + "\"");
        return Answer(std::move(callback), false);
    }
    percent = std::min(percent, 100.0);
    // An existing entry is left alone, so `before` is the stored value, or 0 for a new id. A first
    // report of 0 is thus still saved, while 40 after a stored 60 answers true without a save.
    auto [entry, added] = state_.achievements.try_emplace(achievementId, 0.0);
    const bool wasComplete = !added && entry->second >= 100.0;
    const double before = entry->second;
    if (!added && before >= percent) return Answer(std::move(callback), true); // progress never goes back
    entry->second = percent;
    if (!file_.Save(state_)) {
        if (added)
            state_.achievements.erase(entry);
        else
            entry->second = before;
        return Answer(std::move(callback), false);
    }
    // Reached only after a successful save, so a completion that could not be stored shows no
    // banner and can be reported again.
    if (!wasComplete && entry->second >= 100.0 && banners_) {
        shownBanners_.push_back(achievementId);
        Debug::Log("Social: achievement completed: " + achievementId);
    }
    Answer(std::move(callback), true);
}

void LocalSocialPlatform::ReportScore(std::int64_t score, const std::string& board,
                                      std::function<void(bool)> callback) {
    if (!authenticated_) return Answer(std::move(callback), false);
    if (board.empty()) {
        Debug::LogWarning("Social: refused a score without a board");
        return Answer(std::move(callback), false);
    }
    auto& scores = state_.scores[board];
    scores.push_back(score);
    if (!file_.Save(state_)) {
        scores.pop_back();
        // The lookup above may have created the board for this score alone; without the erase, a
        // failed first score would leave an empty board in the state.
        if (scores.empty()) state_.scores.erase(board);
        return Answer(std::move(callback), false);
    }
    Answer(std::move(callback), true);
}

void LocalSocialPlatform::LoadAchievements(std::function<void(std::vector<Achievement>)> callback) {
    if (!callback) return;
    std::vector<Achievement> list;
    if (authenticated_) {
        // The list is a snapshot of this moment: reports made before the answer arrives are not in
        // it.
        for (const auto& [id, percent] : state_.achievements)
            list.push_back({id, percent, percent >= 100.0});
    }
    SocialCallbacks::Later(
        1, [alive = std::weak_ptr<bool>(alive_), callback = std::move(callback), list = std::move(list)] {
            if (!alive.expired()) callback(list);
        });
}

void LocalSocialPlatform::LoadScores(const std::string& board,
                                     std::function<void(std::vector<std::int64_t>)> callback) {
    if (!callback) return;
    std::vector<std::int64_t> scores;
    if (authenticated_)
        if (auto it = state_.scores.find(board); it != state_.scores.end()) scores = it->second;
    SocialCallbacks::Later(
        1, [alive = std::weak_ptr<bool>(alive_), callback = std::move(callback), scores = std::move(scores)] {
            if (!alive.expired()) callback(scores);
        });
}

void LocalSocialPlatform::ShowAchievementsUI() {
    ++screenCount_;
    if (!authenticated_) {
        Debug::Log("Social: achievements screen: the player is not signed in");
        return;
    }
    const auto done = std::count_if(state_.achievements.begin(), state_.achievements.end(),
                                    [](const auto& a) { return a.second >= 100.0; });
    Debug::Log("Social: achievements screen: " + std::to_string(done) + " of " +
               std::to_string(state_.achievements.size()) + " reported achievements complete");
}

} // namespace engine
