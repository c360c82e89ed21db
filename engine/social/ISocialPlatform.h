#pragma once
#include "engine/social/Achievement.h"
#include "engine/social/SocialCallbacks.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What a social platform does for the game. Results come back through the callbacks, never as return
// values, and a platform may answer a frame or more later. A callback may be empty.
class ISocialPlatform {
  public:
    virtual ~ISocialPlatform() = default;

    // Signs the local user in; the callback gets the outcome. Asking again while signed in answers true.
    virtual void Authenticate(std::function<void(bool success)> callback) = 0;
    virtual bool authenticated() const = 0;

    // Progress is a percentage (100 = complete); a platform never lowers what it has stored.
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool success)> callback) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& board,
                             std::function<void(bool success)> callback) = 0;
    // The local user's achievements; an empty list when there are none or the user is not signed in.
    virtual void LoadAchievements(std::function<void(std::vector<Achievement>)> callback) = 0;
    // The local user's scores on `board`, in the order reported; an empty list when there are none,
    // the user is not signed in, or the platform keeps no scores to read back.
    virtual void LoadScores(const std::string& board,
                            std::function<void(std::vector<std::int64_t>)> callback) {
        (void)board;
        if (callback) SocialCallbacks::Later(1, [callback = std::move(callback)] { callback({}); });
    }

    virtual void ShowAchievementsUI() = 0;
    // Whether the platform shows its own banner when an achievement is completed.
    virtual void ShowDefaultAchievementCompletionBanner(bool value) = 0;
};

} // namespace engine
