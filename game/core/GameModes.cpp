/*
 * Builds the component for a game mode number and gives the story, watched-hiding, delivery and
 * greyscale modes what they add to GameModeBehaviour. GameModes::Add picks the class; after that
 * the component's callbacks drive it: Awake and OnDestroy tie a mode to GameEvents or to a
 * GameManager flag, and OnLevelStarted prepares it for the scene just entered. In a delivery mode
 * each delivery raises a count until the player goes down or, in TimedDeliveryMode, the timer runs
 * out; both lead to EndRun, which completes the level. ModeSettings::Current() is shared state,
 * which StoryMode and GreyscaleMode put back to defaults in scenes where they do not apply.
 */
#include "game/core/GameModes.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Random.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IDayNightClock.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentService.h"
#include "game/core/SceneIndex.h"

#include <cstdio>

namespace gloamwick {

// The second name is the nearest base that is not a template: EndlessDeliveryDayMode derives from
// EndlessDeliveryMode<13, 0> but names DeliveryMode.
GLOAMWICK_CLASS(StoryMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(DayMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(NightMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(HiddenConesDayMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(HiddenConesNightMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(WatchedHidingDayMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(WatchedHidingNightMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(NoCameraActionDayMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(NoCameraActionNightMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(HiddenConesNoCameraDayMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(HiddenConesNoCameraNightMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(GuardTuningDayMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(GuardTuningNightMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(DeliveryMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(EndlessDeliveryDayMode, DeliveryMode) {}
GLOAMWICK_CLASS(EndlessDeliveryNightMode, DeliveryMode) {}
GLOAMWICK_CLASS(LateNightMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(TimedDeliveryMode, DeliveryMode) {}
GLOAMWICK_CLASS(DefaultLayerMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(VortexMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(GreyscaleMode, GameModeBehaviour) {}
GLOAMWICK_CLASS(LayerToggleMode, GameModeBehaviour) {}

// Each case must match the Number() of its class: level results are stored under GameManager's
// Mode, while IsWatchedHiding goes by Number().
GameModeBehaviour* GameModes::Add(int mode, engine::GameObject& holder) {
    switch (mode) {
    case 0:
        return holder.AddComponent<StoryMode>();
    case 1:
        return holder.AddComponent<DayMode>();
    case 2:
        return holder.AddComponent<NightMode>();
    case 3:
        return holder.AddComponent<HiddenConesDayMode>();
    case 4:
        return holder.AddComponent<HiddenConesNightMode>();
    case 5:
        return holder.AddComponent<WatchedHidingDayMode>();
    case 6:
        return holder.AddComponent<WatchedHidingNightMode>();
    case 7:
        return holder.AddComponent<NoCameraActionDayMode>();
    case 8:
        return holder.AddComponent<NoCameraActionNightMode>();
    case 9:
        return holder.AddComponent<HiddenConesNoCameraDayMode>();
    case 10:
        return holder.AddComponent<HiddenConesNoCameraNightMode>();
    case 11:
        return holder.AddComponent<GuardTuningDayMode>();
    case 12:
        return holder.AddComponent<GuardTuningNightMode>();
    case 13:
        return holder.AddComponent<EndlessDeliveryDayMode>();
    case 14:
        return holder.AddComponent<EndlessDeliveryNightMode>();
    case 15:
        return holder.AddComponent<LateNightMode>();
    case 16:
        return holder.AddComponent<TimedDeliveryMode>();
    case 17:
        return holder.AddComponent<DefaultLayerMode>();
    case 18:
        return holder.AddComponent<VortexMode>();
    case 19:
        return holder.AddComponent<GreyscaleMode>();
    case 20:
        return holder.AddComponent<LayerToggleMode>();
    default:
        return nullptr;
    }
}

// --- story ---

void StoryMode::ApplyDayNightMode() {
    // The device's hour decides (if the options allow it); the stored time of day is left alone.
    if (IDayNightClock* clock = PersistentService<IDayNightClock>()) clock->SetUseRealClock(true);
    // StoryMode::TickTimer is empty, so this mode's own tick never moves the timer off zero.
    Timer = 0.0f;
}

void StoryMode::OnLevelStarted() {
    // At the ending the story mode removes itself. The early return matters: publishing afterwards
    // would write this mode's settings over the defaults just restored.
    if (SceneIndex::IsEnding()) {
        ModeSettings::Current() = ModeSettings{};
        engine::Object::Destroy(this);
        return;
    }
    PublishSettings(false);
}

// --- watched hiding ---

namespace {
// Compares numbers because the two instantiations of WatchedHidingMode are unrelated types with no
// watched-hiding base in common. Null counts as no.
bool IsWatchedHiding(const GameModeBehaviour* mode) {
    return mode != nullptr && (mode->Number() == 5 || mode->Number() == 6);
}
} // namespace

template <int N, int Night> void WatchedHidingMode<N, Night>::Awake() {
    GameModeBehaviour::Awake();
    if (GameManager* controller = GameManager::Instance()) controller->BlockHidingWhenSeen = true;
}

template <int N, int Night> void WatchedHidingMode<N, Night>::OnDestroy() {
    // The destroy of a replaced mode comes after its successor started: the flag follows the mode now
    // in force, so that 5 to 6 keeps it on and 5 to anything else clears it.
    if (GameManager* controller = GameManager::Instance()) {
        // If this mode is still the current one, it is going away without a successor, so the
        // comparison with this clears the flag.
        const GameModeBehaviour* current = controller->CurrentMode.get();
        controller->BlockHidingWhenSeen = current != this && IsWatchedHiding(current);
    }
    GameModeBehaviour::OnDestroy();
}

// The template's bodies live in this source file, so both instantiations must be made here;
// another number and time of day needs its own line or it will not link.
template class WatchedHidingMode<5, 0>;
template class WatchedHidingMode<6, 1>;

// --- deliveries ---

void DeliveryMode::Awake() {
    GameModeBehaviour::Awake();
    // Being virtual, OnObjectDelivered reaches the override in TimedDeliveryMode even though the
    // base method is named. OnDestroy must remove the same pairs.
    GameEvents::add_ObjectDelivered({this, &DeliveryMode::OnObjectDelivered});
    GameEvents::add_PlayerDown({this, &DeliveryMode::OnPlayerDown});
}

void DeliveryMode::OnDestroy() {
    GameEvents::remove_ObjectDelivered({this, &DeliveryMode::OnObjectDelivered});
    GameEvents::remove_PlayerDown({this, &DeliveryMode::OnPlayerDown});
    GameModeBehaviour::OnDestroy();
}

void DeliveryMode::OnLevelStarted() {
    GameModeBehaviour::OnLevelStarted();
    // Outside gameplay scenes the last run's count and target stay as they were.
    if (SceneIndex::IsEnding() || !SceneIndex::IsGameplayScene()) return;
    StartRun();
}

void DeliveryMode::StartRun() {
    DeliveredCount = 0;
    CurrentTarget = -1;
}

void DeliveryMode::OnObjectDelivered(engine::GameObject* /*delivered*/) {
    ++DeliveredCount;
}

void DeliveryMode::OnPlayerDown() {
    EndRun();
}

void DeliveryMode::EndRun() {
    // Completing comes first: CompleteLevel reads DeliveredCount through GetTimeMs and saves it
    // before listeners hear that the level is over. Without a level manager the event is still
    // raised.
    if (auto* levels = GameManager::LevelManager()) levels->CompleteLevel();
    GameEvents::RaiseLevelCompleted();
}

std::string DeliveryMode::GetTimeText() {
    int minutes = 0;
    int seconds = 0;
    MinutesAndSeconds(minutes, seconds);
    // Three ints of up to 11 characters, the colon, two spaces and the terminator need 37 bytes at
    // most, so 48 never truncates.
    char text[48];
    std::snprintf(text, sizeof text, "%d:%02d  %d", minutes, seconds, DeliveredCount);
    return text;
}

int DeliveryMode::PickNextTarget(int count, int current) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    // One draw among the others: no retrying until the draw differs.
    const bool currentValid = current >= 0 && current < count;
    if (!currentValid) return engine::Random::Range(0, count);
    // Draws from one number fewer and steps over the current one: with count 4 and current 1,
    // draws 0, 1 and 2 become 0, 2 and 3, each equally likely.
    const int other = engine::Random::Range(0, count - 1);
    return other >= current ? other + 1 : other;
}

int DeliveryMode::PickPlace(const std::vector<engine::Vector3>& candidates, const engine::Vector3& current) {
    // Holds indexes into candidates, so the value returned is valid for the caller's list. Every
    // candidate at the current position is left out, not just one.
    std::vector<int> elsewhere;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
        if (!(candidates[static_cast<std::size_t>(i)] == current)) elsewhere.push_back(i);
    if (elsewhere.empty()) return -1;
    return elsewhere[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(elsewhere.size())))];
}

void TimedDeliveryMode::StartRun() {
    // TickTimer switches the component off when time runs out, so a new run has to switch it on
    // again.
    SetEnabled(true);
    DeliveryMode::StartRun();
    Timer = AllowedTime;
}

void TimedDeliveryMode::TickTimer() {
    if (!SceneIndex::IsGameplayScene()) return;
    Timer -= engine::Time::deltaTime();
    if (Timer <= 0.0f) {
        // Timer stays at or below zero, so another tick would end the run again; the component
        // goes off before EndRun.
        SetEnabled(false);
        EndRun();
    }
}

void TimedDeliveryMode::OnObjectDelivered(engine::GameObject* delivered) {
    DeliveryMode::OnObjectDelivered(delivered);
    // Time left over is not carried on: a delivery with 30 seconds left sets the timer to 45, not
    // 75.
    Timer = AllowedTime;
}

// --- greyscale ---

void GreyscaleMode::OnLevelStarted() {
    if (!SceneIndex::IsGameplayScene()) {
        // The grey picture went with the level's camera; nothing else of the mode changes here.
        ModeSettings::Current() = ModeSettings{};
        return;
    }
    GameModeBehaviour::OnLevelStarted();
}

} // namespace gloamwick
