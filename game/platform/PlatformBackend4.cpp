/*
 * Keeps a count of its event subscriptions and answers leaderboard requests by storing them. Init
 * hooks ShowAchievements to scene loads; each call of that adds one release handler, and each
 * MenuReset that a handler receives takes one away. The destructor uses the count to remove the
 * handlers still waiting.
 */
#include "game/platform/PlatformBackend4.h"

#include "game/core/GameEvents.h"
#include "game/platform/NotImplementedException.h"

namespace gloamwick {

PlatformBackend4::~PlatformBackend4() {
    // The hub outlives the back-end: take back every subscription it still holds.
    if (sceneSubscribed_) GameEvents::remove_SceneLoaded({this, &PlatformBackend4::ShowAchievements});
    for (; releaseSubscriptions_ > 0; --releaseSubscriptions_)
        GameEvents::remove_ActionReleased({this, &PlatformBackend4::OnActionReleased});
}

void PlatformBackend4::Init() {
    initialized_ = true;
    GameEvents::add_SceneLoaded({this, &PlatformBackend4::ShowAchievements});
    sceneSubscribed_ = true;
}

void PlatformBackend4::ShowAchievements() {
    GameEvents::add_ActionReleased({this, &PlatformBackend4::OnActionReleased});
    ++releaseSubscriptions_;
}

void PlatformBackend4::OnActionReleased(ActionCode code) {
    // Any other action leaves the subscription and the count as they are, so the wait goes on.
    if (code != ActionCode::MenuReset) return;
    GameEvents::remove_ActionReleased({this, &PlatformBackend4::OnActionReleased});
    --releaseSubscriptions_;
}

void PlatformBackend4::ShowLeaderboard(LeaderboardId, int level, int, int displayKind) {
    Level = level;
    DisplayKind = displayKind;
}

void PlatformBackend4::ShowLeaderboards() {
    throw NotImplementedException("IPlatformBackend.ShowLeaderboards");
}

} // namespace gloamwick
