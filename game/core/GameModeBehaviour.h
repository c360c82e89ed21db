#pragma once
#include "engine/MonoBehaviour.h"
#include "game/core/ILevelResult.h"
#include "game/core/ModeSettings.h"

#include <string>

namespace gloamwick {

// One game mode: the component GameManager::SetMode keeps on the persistent object. It sets the
// day/night clock when it starts, restarts its level timer at every scene load, advances it every
// frame, gives the HUD its time text and the level manager the level result. On the return scene it
// gives the clock back to the device and removes itself.
class GameModeBehaviour : public engine::MonoBehaviour, public ILevelResult {
  public:
    // Level time in seconds: counts up, except in the timed delivery mode, where it counts down.
    float Timer = 0.0f;
    // Copied into the day/night clock when the mode starts; no mode changes it.
    bool UseRealClock = false;
    // Copied into the day/night clock: 0 day, 1 night.
    int TimeOfDay = 0;

    // The mode number GameManager::SetMode gives this class.
    virtual int Number() const = 0;

    virtual void ApplyDayNightMode();
    virtual void SubscribeLevelStarted();
    virtual void TickTimer();
    virtual void UnsubscribeLevelStarted();
    // Each scene load (see OnSceneLoaded).
    virtual void OnLevelStarted();
    // "m:ss" of the timer, truncated to whole seconds.
    virtual std::string GetTimeText();
    // The level result: the timer in whole milliseconds, rounded down.
    int GetTimeMs() override;

    void Awake() override;
    void Update() override;
    // Handler of GameEvents::SceneLoaded: the level start, for the mode in force only.
    void OnSceneLoaded();
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    // The per-level settings of this mode, written at each level start in a gameplay scene; the
    // base leaves everything off.
    virtual void WriteSettings(ModeSettings& settings) const;
    // Writes the settings (all off outside gameplay scenes) and lets the gameplay apply them.
    void PublishSettings(bool gameplayScene) const;
    // Minutes and seconds of the timer, as the time texts show them.
    void MinutesAndSeconds(int& minutes, int& seconds) const;
};

} // namespace gloamwick
