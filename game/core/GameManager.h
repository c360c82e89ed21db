#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/core/GameModeBehaviour.h"

#include <string>

namespace gloamwick {

class AudioManager;
class ColorPalette;
class ControlsManager;
class DayNightClock;
class HudControls;
class PendingNotices;
class LevelManager;
class Localization;
class PlatformServices;
class SceneLoader;
class SceneTimer;
class Settings;

// The one persistent controller of the game. The first scene holds a single object with the
// controller and every service component; the controller keeps that object alive across scene loads,
// makes sure there is only one, keeps the game mode, pauses and resumes the game clock, turns a
// knocked-down player into a reload of the level, and is the locator through which everything else
// reaches the services.
class GameManager final : public engine::MonoBehaviour {
  public:
    // Between Pause and the next Resume.
    static inline bool IsPaused = false;
    // Read by the pause menu's toggle; nothing in the game sets it.
    static inline bool IsPauseToggled = false;

    // The live controller; before its own Awake it is found among the loaded scenes.
    static GameManager* Instance();

    // The services on the persistent object, cached on first use and fetched again once the cached
    // component is gone; a service missing from the persistent object yields nothing. Without a
    // controller SceneLoader and Localization yield nothing; the others require one.
    //
    // Each accessor is a template with its service as the default argument, so that it is compiled
    // where it is called, beside the service's own header: the core links no service library. A new
    // service adds one line here.
    template <class T = gloamwick::LevelManager> static T* LevelManager() { return Service<T>(false); }
    template <class T = gloamwick::SceneLoader> static T* SceneLoader() { return Service<T>(true); }
    template <class T = gloamwick::AudioManager> static T* AudioManager() { return Service<T>(false); }
    template <class T = gloamwick::PlatformServices> static T* PlatformServices() {
        return Service<T>(false);
    }
    template <class T = gloamwick::ControlsManager> static T* ControlsManager() { return Service<T>(false); }
    template <class T = gloamwick::HudControls> static T* HudControls() { return Service<T>(false); }
    template <class T = gloamwick::PendingNotices> static T* PendingNotices() { return Service<T>(false); }
    template <class T = gloamwick::ColorPalette> static T* ColorPalette() { return Service<T>(false); }
    template <class T = gloamwick::Settings> static T* Settings() { return Service<T>(false); }
    template <class T = gloamwick::Localization> static T* Localization() { return Service<T>(true); }
    template <class T = gloamwick::SceneTimer> static T* SceneTimer() { return Service<T>(false); }
    template <class T = gloamwick::DayNightClock> static T* DayNightClock() { return Service<T>(false); }

    // The build's line, shown by the menus' info labels after their own prefix.
    std::string InfoText = "1.0";
    // The mode component SetMode added last; empty on the return scene, where the mode removes itself.
    engine::Ref<GameModeBehaviour> CurrentMode;
    // Set while a game mode that suspends hiding places under a guard's eye is active.
    bool BlockHidingWhenSeen = false;
    // The game mode: 0 story mode, 1 to 20 the other modes.
    int Mode = 0;

    // True in the delivery modes, which end a level themselves on a knock-down.
    static bool IsBlockingMode();

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // Makes this the live controller; called from Awake only.
    void Initialize();
    void SetMode(int mode);

    // Idempotent, without nesting.
    void Pause();
    void Resume();
    // Handler of GameEvents::ResetRequested: every reset resumes the game clock.
    void HandleResume(bool restart);
    // Handler of GameEvents::PlayerDown: the level is loaded again and play state dropped.
    void HandleLevelFailed();

    void SubscribeEvents();
    void UnsubscribeEvents();

  private:
    // The component of type T on the persistent object, through its cache. Without a controller a
    // guarded accessor yields nothing; for the others that is a precondition failure, reported as a
    // NullReferenceException.
    template <class T> static T* Service(bool guarded);

    void HandleDialogueFinished() {}

    static inline engine::Ref<GameManager> instance_;
    bool initialized_ = false;
};

template <class T> T* GameManager::Service(bool guarded) {
    static engine::Ref<T> cache; // one per service for the whole process
    if (T* live = cache.get()) return live;
    GameManager* controller = Instance();
    if (controller == nullptr) {
        if (guarded) return nullptr;
        throw engine::NullReferenceException("GameManager: no persistent controller in the loaded scenes");
    }
    cache = controller->GetComponent<T>();
    return cache.get();
}

} // namespace gloamwick
