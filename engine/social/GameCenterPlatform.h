#pragma once

namespace engine {

// The Game Center side of the social API: the choice of the platform's own completion banner.
class GameCenterPlatform {
  public:
    // Forwarded to the installed platform; without one it is only logged.
    static void ShowDefaultAchievementCompletionBanner(bool value);
};

} // namespace engine
