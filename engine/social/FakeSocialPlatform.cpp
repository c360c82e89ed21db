/*
 * Plays a social platform in memory: requests are recorded, and answers follow the scripted flags.
 * Authenticate queues its callback, and FinishSignIn, reached at once, after a delay or by hand,
 * sets the signed-in state that the reports and LoadAchievements depend on.
 */
#include "engine/social/FakeSocialPlatform.h"

#include "engine/social/SocialCallbacks.h"

#include <algorithm>

namespace engine {

FakeSocialPlatform::FakeSocialPlatform() = default;
FakeSocialPlatform::~FakeSocialPlatform() = default;

void FakeSocialPlatform::SetAchievements(const std::vector<Achievement>& achievements) {
    achievements_.clear();
    for (const auto& a : achievements)
        achievements_[a.id] = a.completed ? 100.0 : a.percentCompleted;
}

void FakeSocialPlatform::Authenticate(std::function<void(bool)> callback) {
    ++authenticateCalls_;
    waiting_.push_back(std::move(callback));
    if (held_) return;
    if (signInDelay_ <= 0) return FinishSignIn(signInResult_);
    // The callback may fire after this object is gone, so the weak pointer is tested before any
    // member is read. A hold set in the meantime leaves the sign-in waiting.
    SocialCallbacks::Later(signInDelay_, [alive = std::weak_ptr<bool>(alive_), this] {
        if (!alive.expired() && !held_) FinishSignIn(signInResult_);
    });
}

void FakeSocialPlatform::FinishSignIn(bool success) {
    held_ = false;
    authenticated_ = success;
    // Emptied before the calls, so a callback that authenticates again joins a new queue instead
    // of changing the one being walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& callback : waiting)
        if (callback) callback(success);
}

void FakeSocialPlatform::ReportProgress(const std::string& achievementId, double percent,
                                        std::function<void(bool)> callback) {
    progress_.push_back({achievementId, percent, authenticated_});
    const bool success = authenticated_ && !reportsFail_;
    // Progress never falls and stops at 100: with 60 stored, a report of 40 keeps 60 and one of
    // 150 stores 100.
    if (success)
        achievements_[achievementId] = std::max(achievements_[achievementId], std::min(percent, 100.0));
    if (callback) callback(success);
}

void FakeSocialPlatform::ReportScore(std::int64_t score, const std::string& board,
                                     std::function<void(bool)> callback) {
    scores_.push_back({score, board, authenticated_});
    if (callback) callback(authenticated_ && !reportsFail_);
}

void FakeSocialPlatform::LoadAchievements(std::function<void(std::vector<Achievement>)> callback) {
    ++loadCalls_;
    std::vector<Achievement> list;
    if (authenticated_ && !reportsFail_) {
        for (const auto& [id, percent] : achievements_)
            list.push_back({id, percent, percent >= 100.0});
    }
    if (callback) callback(list);
}

} // namespace engine
