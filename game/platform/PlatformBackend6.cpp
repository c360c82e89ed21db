/*
 * Throws NotImplementedException, with the operation's name in the message, from most of its
 * operations. The working part is the wait for MenuReset: ShowAchievements adds a release handler,
 * OnActionReleased removes it, and releaseSubscriptions_ carries the number still held to the
 * destructor.
 */
#include "game/platform/PlatformBackend6.h"

#include "game/core/GameEvents.h"
#include "game/platform/NotImplementedException.h"

namespace gloamwick {

PlatformBackend6::~PlatformBackend6() {
    for (; releaseSubscriptions_ > 0; --releaseSubscriptions_)
        GameEvents::remove_ActionReleased({this, &PlatformBackend6::OnActionReleased});
}

// PlatformServices::ReportIfSignedIn asks this first, so when the persistent service holds this
// back-end the exception comes from here, before ReportScore is reached.
bool PlatformBackend6::IsAuthenticated() {
    throw NotImplementedException("IPlatformBackend.IsAuthenticated");
}

void PlatformBackend6::ShowAchievements() {
    GameEvents::add_ActionReleased({this, &PlatformBackend6::OnActionReleased});
    ++releaseSubscriptions_;
}

void PlatformBackend6::OnActionReleased(ActionCode code) {
    if (code != ActionCode::MenuReset) return;
    // Removal and decrement belong together: the destructor removes as many handlers as the count
    // says.
    GameEvents::remove_ActionReleased({this, &PlatformBackend6::OnActionReleased});
    --releaseSubscriptions_;
}

void PlatformBackend6::ReportAchievement(const std::string&, AchievementId, float) {
    throw NotImplementedException("IPlatformBackend.ReportAchievement");
}

void PlatformBackend6::ReportScore(const std::string&, int, LeaderboardId) {
    throw NotImplementedException("IPlatformBackend.ReportScore");
}

void PlatformBackend6::ShowLeaderboard(LeaderboardId, int, int, int) {
    throw NotImplementedException("IPlatformBackend.ShowLeaderboard");
}

void PlatformBackend6::RequestLeaderboardText(LeaderboardId, int) {
    throw NotImplementedException("IPlatformBackend.RequestLeaderboardText");
}

void PlatformBackend6::ShowLeaderboards() {
    throw NotImplementedException("IPlatformBackend.ShowLeaderboards");
}

bool PlatformBackend6::Initialized() {
    throw NotImplementedException("IPlatformBackend.Initialized");
}

// The message is the one Initialized throws, so the text alone does not tell a read from a write.
void PlatformBackend6::SetInitialized(bool) {
    throw NotImplementedException("IPlatformBackend.Initialized");
}

bool PlatformBackend6::IsReady() {
    throw NotImplementedException("IPlatformBackend.IsReady");
}

} // namespace gloamwick
