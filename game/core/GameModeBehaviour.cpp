#include "game/core/GameModeBehaviour.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IDayNightClock.h"
#include "game/core/PersistentService.h"
#include "game/core/SceneIndex.h"

#include <cmath>
#include <cstdio>

namespace gloamwick {

GLOAMWICK_CLASS(GameModeBehaviour, engine::MonoBehaviour, ILevelResult) {}

namespace {
// A new run of the game starts with no level changed.
[[maybe_unused]] const int resetHook =
    engine::Engine::AddHook(engine::FramePhase::Reset, [] { ModeSettings::Current() = ModeSettings{}; });
} // namespace

void GameModeBehaviour::Awake() {
    ApplyDayNightMode();
    SubscribeLevelStarted();
}

void GameModeBehaviour::Update() {
    TickTimer();
}

void GameModeBehaviour::OnDestroy() {
    UnsubscribeLevelStarted();
}

void GameModeBehaviour::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Timer", Timer);
    visitor.Field("UseRealClock", UseRealClock);
    visitor.Field("TimeOfDay", TimeOfDay);
}

void GameModeBehaviour::ApplyDayNightMode() {
    // Each mode class sets its time of day when it is made; the clock takes both settings.
    if (IDayNightClock* clock = PersistentService<IDayNightClock>()) {
        clock->SetUseRealClock(UseRealClock);
        clock->SetTimeOfDay(TimeOfDay);
    }
}

void GameModeBehaviour::SubscribeLevelStarted() {
    GameEvents::add_SceneLoaded({this, &GameModeBehaviour::OnSceneLoaded});
}

void GameModeBehaviour::UnsubscribeLevelStarted() {
    GameEvents::remove_SceneLoaded({this, &GameModeBehaviour::OnSceneLoaded});
}

void GameModeBehaviour::OnSceneLoaded() {
    // A replaced mode is destroyed at the end of the frame: a scene loaded in that same frame is the
    // new mode's alone, or the old one would apply its level changes (and a delivery goal) too.
    const GameManager* controller = GameManager::Instance();
    if (controller != nullptr && controller->CurrentMode.get() != this) return;
    OnLevelStarted();
}

void GameModeBehaviour::TickTimer() {
    Timer += engine::Time::deltaTime();
}

void GameModeBehaviour::OnLevelStarted() {
    Timer = 0.0f;
    if (SceneIndex::IsEnding()) {
        // The return scene: the clock follows the device again and the mode is over.
        if (IDayNightClock* clock = PersistentService<IDayNightClock>()) {
            clock->SetUseRealClock(true);
            clock->SetTimeOfDay(0);
        }
        ModeSettings::Current() = ModeSettings{};
        engine::Object::Destroy(this);
        return;
    }
    PublishSettings(SceneIndex::IsGameplayScene());
}

void GameModeBehaviour::WriteSettings(ModeSettings& /*settings*/) const {}

void GameModeBehaviour::PublishSettings(bool gameplayScene) const {
    ModeSettings settings;
    // Modes other than story play without dialogues.
    GameManager* controller = GameManager::Instance();
    settings.DialoguesOff = controller != nullptr && controller->Mode != 0;
    if (gameplayScene) WriteSettings(settings);
    ModeSettings::Current() = settings;
    if (ModeSettings::ApplyToLevel) ModeSettings::ApplyToLevel(settings);
}

void GameModeBehaviour::MinutesAndSeconds(int& minutes, int& seconds) const {
    const int whole = static_cast<int>(Timer); // toward zero
    minutes = whole / 60;
    seconds = whole % 60;
}

std::string GameModeBehaviour::GetTimeText() {
    int minutes = 0;
    int seconds = 0;
    MinutesAndSeconds(minutes, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    return text;
}

int GameModeBehaviour::GetTimeMs() {
    return static_cast<int>(std::floor(static_cast<double>(Timer) * 1000.0));
}

} // namespace gloamwick
