/*
 * Runs the single persistent controller, which drives pausing, the game mode and level failure.
 * Awake claims the instance or destroys a duplicate; Initialize then sets story mode and
 * subscribes to the hub. From there events do the work: pause requests and level completion stop
 * the clock, a reset restarts it, and a knock-down outside the delivery modes reloads the level
 * and raises that reset itself.
 */
#include "game/core/GameManager.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameMode.h"
#include "game/core/GameModes.h"
#include "game/core/SceneLoader.h"

namespace gloamwick {

GLOAMWICK_CLASS(GameManager, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Pause);
    GLOAMWICK_METHOD(Resume);
}

namespace {
// A reset of the engine starts a new run of the game, unpaused.
[[maybe_unused]] const int resetHook = engine::Engine::AddHook(engine::FramePhase::Reset, [] {
    // Both flags are static and outlive any controller, so creating a new one would not clear
    // them.
    GameManager::IsPaused = false;
    GameManager::IsPauseToggled = false;
});
} // namespace

GameManager* GameManager::Instance() {
    if (GameManager* live = instance_.get()) return live;
    // Reached when no controller is stored or the stored one is gone; a search that finds nothing
    // is repeated on the next call.
    instance_ = engine::Object::FindObjectOfType<GameManager>();
    return instance_.get();
}

bool GameManager::IsBlockingMode() {
    GameManager* controller = Instance();
    if (controller == nullptr) throw engine::NullReferenceException("GameManager: no persistent controller");
    return GameMode::IsDelivery(controller->Mode);
}

void GameManager::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("InfoText", InfoText);
    visitor.Field("BlockHidingWhenSeen", BlockHidingWhenSeen);
    visitor.Field("Mode", Mode);
}

void GameManager::Awake() {
    GameManager* stored = instance_.get();
    if (stored == nullptr) {
        Initialize();
    } else if (stored != this) {
        // A second persistent object (the first scene loaded again): it goes, with its services.
        engine::Object::Destroy(gameObject());
    } else if (!initialized_) {
        // Someone asked for the controller before this Awake and found it.
        Initialize();
    }
}

void GameManager::Initialize() {
    instance_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    initialized_ = true;
    SetMode(GameMode::Story);
    SubscribeEvents();
}

void GameManager::OnDestroy() {
    UnsubscribeEvents();
}

void GameManager::SetMode(int mode) {
    if (GameModeBehaviour* live = CurrentMode.get()) {
        engine::Object::Destroy(live);
        // The old component lives on until the end of the frame; once CurrentMode no longer names
        // it, its OnSceneLoaded returns early.
        CurrentMode = nullptr;
    }
    Mode = mode;
    // A number outside 0 to 20 is kept, with no mode component.
    CurrentMode = GameModes::Add(mode, *gameObject());
}

void GameManager::Pause() {
    // No count is kept: two pauses followed by one Resume leave the clock running at 1.
    engine::Time::SetTimeScale(0.0f);
    IsPaused = true;
}

void GameManager::Resume() {
    engine::Time::SetTimeScale(1.0f);
    IsPaused = false;
}

void GameManager::HandleResume(bool /*restart*/) {
    Resume();
}

// Mode 14 returns early here, while mode 15 goes on to the reload.
void GameManager::HandleLevelFailed() {
    // The delivery modes end the level themselves on a knock-down.
    if (GameMode::IsDelivery(Mode)) return;
    engine::Ref<gloamwick::SceneLoader> loader = SceneLoader();
    loader->ReloadScene(false, false);
    // The raise calls its subscribers before returning, HandleResume among them, so this also
    // lifts a pause.
    GameEvents::RaiseResetRequested(false);
}

void GameManager::SubscribeEvents() {
    GameEvents::add_ResetRequested({this, &GameManager::HandleResume});
    GameEvents::add_PauseRequested({this, &GameManager::Pause});
    GameEvents::add_DialogueFinished({this, &GameManager::HandleDialogueFinished});
    GameEvents::add_PlayerDown({this, &GameManager::HandleLevelFailed});
    GameEvents::add_LevelCompleted({this, &GameManager::Pause});
}

void GameManager::UnsubscribeEvents() {
    // Each remove mirrors an add in SubscribeEvents, so a handler added there needs its line here
    // too.
    GameEvents::remove_ResetRequested({this, &GameManager::HandleResume});
    GameEvents::remove_PauseRequested({this, &GameManager::Pause});
    GameEvents::remove_DialogueFinished({this, &GameManager::HandleDialogueFinished});
    GameEvents::remove_PlayerDown({this, &GameManager::HandleLevelFailed});
    GameEvents::remove_LevelCompleted({this, &GameManager::Pause});
}

} // namespace gloamwick
