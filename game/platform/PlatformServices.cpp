/*
 * Creates the back-end for PlatformType at start and forwards achievement and leaderboard requests
 * to it through Current, which throws while there is none. The sign-in check before a score and
 * the look achievement after a scene load go through the service on the persistent object, found
 * anew each time. The notice path pauses the game, records in pausedForNotice_ whether that pause
 * was its own, and uses the record when the notice closes.
 */
#include "game/platform/PlatformServices.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/platform/GameCenterService.h"
#include "game/platform/INoticePresenter.h"
#include "game/platform/PlatformBackend4.h"
#include "game/platform/PlatformBackend6.h"
#include "game/platform/PlatformBackend7.h"
#include "game/platform/PlatformProgress.h"
#include "game/platform/SocialService.h"

namespace gloamwick {

GLOAMWICK_CLASS(PlatformServices, engine::MonoBehaviour, IAchievementReporter) {
    GLOAMWICK_METHOD(ShowLeaderboards);
    GLOAMWICK_METHOD(ShowNotAvailableNotice);
}

namespace {

std::unique_ptr<IPlatformBackend> CreateBackend(int platformType) {
    if (platformType == 2) return std::make_unique<GameCenterService>();
    if (platformType == 4) return std::make_unique<PlatformBackend4>();
    if (platformType == 6) return std::make_unique<PlatformBackend6>();
    if (platformType == 7) return std::make_unique<PlatformBackend7>();
    return std::make_unique<SocialService>(); // 0, 1, 3, 5, above 7 and below 0
}

// The service as the rest of the game reaches it: the one on the persistent object.
PlatformServices& Persistent() {
    GameManager* controller = GameManager::Instance();
    PlatformServices* services =
        controller != nullptr ? controller->GetComponent<PlatformServices>() : nullptr;
    if (services == nullptr)
        throw engine::NullReferenceException("PlatformServices: none on the persistent object");
    return *services;
}

INoticePresenter& Notices() {
    GameManager* controller = GameManager::Instance();
    INoticePresenter* notices =
        controller != nullptr ? controller->GetComponent<INoticePresenter>() : nullptr;
    if (notices == nullptr)
        throw engine::NullReferenceException("PlatformServices: no pending notices on the persistent object");
    return *notices;
}

} // namespace

PlatformServices::PlatformServices() = default;
PlatformServices::~PlatformServices() = default;

void PlatformServices::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("PlatformType", PlatformType);
}

void PlatformServices::Start() {
    // The back-end has to exist before the subscription below, because the scene handler reports
    // through a service whose Current throws while Backend is empty.
    Backend = CreateBackend(PlatformType);
    Backend->Init();
    GameEvents::add_SceneLoaded({this, &PlatformServices::OnSceneLoaded});
    subscribed_ = true;
}

void PlatformServices::OnDestroy() {
    // The flag covers a destroy without a completed Start, when there is no subscription to take
    // back.
    if (subscribed_) GameEvents::remove_SceneLoaded({this, &PlatformServices::OnSceneLoaded});
    subscribed_ = false;
}

IPlatformBackend& PlatformServices::Current() {
    if (!Backend) throw engine::NullReferenceException("PlatformServices: the back-end is made at start");
    return *Backend;
}

void PlatformServices::ReportAchievement(AchievementId id, float progress) {
    Current().ReportAchievement(ToString(id), id, progress);
}

void PlatformServices::ReportSteps(int kind, int count, int goal, AchievementId id) {
    Current().ReportSteps(kind, count, goal, id);
}

bool PlatformServices::IsAchievementDone(AchievementId id) {
    return Current().IsAchievementDone(id);
}

bool PlatformServices::IsSignedIn() {
    return Current().IsAuthenticated();
}

bool PlatformServices::ReportIfSignedIn(LeaderboardId board, int score) {
    // Fetched before the sign-in question, so a service that has not started throws here instead
    // of returning false.
    IPlatformBackend& backend = Current();
    if (!Persistent().IsSignedIn()) return false;
    backend.ReportScore(ToString(board), score, board);
    return true;
}

void PlatformServices::ShowLeaderboard(LeaderboardId mode, int level) {
    IPlatformBackend& backend = Current();
    // The row is read before anything is sent. A mode of -1 becomes a huge index after the casts,
    // so at() rejects it just like a mode past the end.
    const LeaderboardInfo& row = Leaderboards.at(static_cast<std::size_t>(static_cast<int>(mode)));
    backend.ShowLeaderboard(mode, level, row.SortOrder, row.DisplayKind);
}

void PlatformServices::RequestLeaderboardText(LeaderboardId mode, int level) {
    Current().RequestLeaderboardText(mode, level);
}

void PlatformServices::ShowLeaderboards() {
    Current().ShowLeaderboards();
}

bool PlatformServices::IsReady() {
    return Current().IsReady();
}

void PlatformServices::OnSceneLoaded() {
    // This test comes first so that other scenes do not read the settings, which throws when they
    // are missing. Look 0 stops at the next line; look 2 reports progress 1.0, and does so again
    // on every gameplay scene load, since no earlier report is remembered here.
    if (!SceneIndex::IsGameplayScene()) return;
    if (PlatformProgress::CurrentLookIndex() < 1) return;
    Persistent().ReportAchievement(AchievementId::NewLook, 1.0f);
}

void PlatformServices::ShowNotAvailableNotice() {
    INoticePresenter& notices = Notices(); // without the notices the game is not paused either
    // Has to be read before the pause request, or an earlier pause could not be told from this
    // one. If a second notice opens over the first, wasPaused is true, but the flag set by the
    // first one survives through the "or" below.
    const bool wasPaused = GameManager::IsPaused;
    GameEvents::RaisePauseRequested();
    // Only a pause of our own is undone when the notice closes: a pause menu stays paused.
    pausedForNotice_ = pausedForNotice_ || (!wasPaused && GameManager::IsPaused);
    // The callback holds a reference to the service and tests it, so a notice closed after the
    // service is gone calls nothing.
    notices.ShowNotice(UiTextKey::ServiceUnavailable, [self = engine::Ref<PlatformServices>(this)] {
        if (self) self->OnNotAvailableClosed();
    });
}

void PlatformServices::OnNotAvailableClosed() {
    const bool resume = pausedForNotice_;
    // Cleared ahead of both ways out, so a reset does not leave the flag set for the next notice.
    pausedForNotice_ = false;
    if (SceneIndex::IsEnding() || SceneIndex::IsAfterLastLevel()) {
        GameEvents::RaiseResetRequested(false);
        return;
    }
    // The pause may already have ended while the notice was open, hence the second look at
    // IsPaused.
    if (resume && GameManager::IsPaused) {
        if (GameManager* controller = GameManager::Instance()) controller->Resume();
    }
}

} // namespace gloamwick
