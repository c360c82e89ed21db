/*
 * Passes the banner choice straight to the installed platform; with none installed the value is
 * dropped, so nothing here hands it to one installed later.
 */
#include "engine/social/GameCenterPlatform.h"

#include "engine/Debug.h"
#include "engine/social/Social.h"

namespace engine {

void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value) {
    if (auto* platform = Social::Active()) return platform->ShowDefaultAchievementCompletionBanner(value);
    Debug::LogWarning("Social: no social platform is installed; the completion banner setting is not kept");
}

} // namespace engine
