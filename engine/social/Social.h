#pragma once
#include "engine/social/Achievement.h"
#include "engine/social/ISocialPlatform.h"
#include "engine/social/LocalUser.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The engine's social API: one installed platform (the local one in the game, a fake in tests) behind
// static calls. With no platform installed every request fails: sign-in and reports answer false on the
// next frame and the achievement list is empty. An engine reset uninstalls the platform.
class Social {
  public:
    static ISocialPlatform* Active();
    static void SetActive(std::unique_ptr<ISocialPlatform> platform);

    static LocalUser& localUser();

    static void ReportProgress(const std::string& achievementId, double percent,
                               std::function<void(bool success)> callback);
    static void ReportScore(std::int64_t score, const std::string& board,
                            std::function<void(bool success)> callback);
    static void LoadAchievements(std::function<void(std::vector<Achievement>)> callback);
    static void LoadScores(const std::string& board, std::function<void(std::vector<std::int64_t>)> callback);
    static void ShowAchievementsUI();
};

} // namespace engine
