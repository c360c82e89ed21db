#pragma once
#include "engine/math/Vector3.h"
#include "game/core/GameModeBehaviour.h"

#include <vector>

namespace gloamwick {

// The twenty-one game modes. Each class is one mode number; modes 1 to 14 come as day and night
// twins. What a mode changes in the level beyond its clock, timer and result it writes into
// ModeSettings at each level start.
namespace GameModes {
inline constexpr int Count = 21;
// Adds mode `mode`'s class to `holder`; nothing for a number outside 0 to 20.
GameModeBehaviour* Add(int mode, engine::GameObject& holder);
} // namespace GameModes

// Mode 0: the levels as the story tells them. The clock follows the device, the timer never runs
// and the result is 0; dialogues stay on.
class StoryMode final : public GameModeBehaviour {
  public:
    int Number() const override { return 0; }
    void ApplyDayNightMode() override;
    void TickTimer() override {}
    void OnLevelStarted() override;
    std::string GetTimeText() override { return {}; }
};

// A mode that adds nothing to the base but its number and time of day.
template <int N, int Night> class PlainMode : public GameModeBehaviour {
  public:
    PlainMode() { TimeOfDay = Night; }
    int Number() const override { return N; }
};

class DayMode final : public PlainMode<1, 0> {};
class NightMode final : public PlainMode<2, 1> {};
class LateNightMode final : public PlainMode<15, 1> {};

// Modes 3, 4, 9 and 10: the guards' light cones are hidden; 9 and 10 also block the camera view.
template <int N, int Night, bool NoCamera> class HiddenConesMode : public PlainMode<N, Night> {
  protected:
    void WriteSettings(ModeSettings& settings) const override {
        settings.HideGuardCones = true;
        settings.ConesUnderGrandparent = NoCamera;
        settings.CameraActionBlocked = NoCamera;
    }
};
class HiddenConesDayMode final : public HiddenConesMode<3, 0, false> {};
class HiddenConesNightMode final : public HiddenConesMode<4, 1, false> {};
class HiddenConesNoCameraDayMode final : public HiddenConesMode<9, 0, true> {};
class HiddenConesNoCameraNightMode final : public HiddenConesMode<10, 1, true> {};

// Modes 5 and 6: a hiding place cannot be used while a guard sees the player.
template <int N, int Night> class WatchedHidingMode : public PlainMode<N, Night> {
  public:
    void Awake() override;
    void OnDestroy() override;
};
class WatchedHidingDayMode final : public WatchedHidingMode<5, 0> {};
class WatchedHidingNightMode final : public WatchedHidingMode<6, 1> {};

// Modes 7 and 8: the player's camera-view action ignores its button.
template <int N, int Night> class NoCameraActionMode : public PlainMode<N, Night> {
  protected:
    void WriteSettings(ModeSettings& settings) const override { settings.CameraActionBlocked = true; }
};
class NoCameraActionDayMode final : public NoCameraActionMode<7, 0> {};
class NoCameraActionNightMode final : public NoCameraActionMode<8, 1> {};

// Modes 11 and 12: every guard is retuned and loses its day (11) or night (12) reaction.
template <int N, int Night> class GuardTuningMode : public PlainMode<N, Night> {
  protected:
    void WriteSettings(ModeSettings& settings) const override {
        settings.TuneGuards = true;
        settings.ResetGuardValue = Night == 0;
        settings.CutNightReaction = Night != 0;
    }
};
class GuardTuningDayMode final : public GuardTuningMode<11, 0> {};
class GuardTuningNightMode final : public GuardTuningMode<12, 1> {};

// Modes 13, 14 and 16: the goal is to deliver one carriable after another; the result is the count.
// A knock-down ends the run with its score instead of failing the level.
class DeliveryMode : public GameModeBehaviour {
  public:
    // Index of the current target among the level's carriables, -1 for none.
    int CurrentTarget = -1;
    int DeliveredCount = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnLevelStarted() override;
    std::string GetTimeText() override;
    int GetTimeMs() override { return DeliveredCount; }

    // Handler of GameEvents::ObjectDelivered (the delivered object is not used).
    virtual void OnObjectDelivered(engine::GameObject* delivered);
    // Handler of GameEvents::PlayerDown: the run ends with its count.
    void OnPlayerDown();

    // The next target among `count` carriables: another than `current` whenever there are two or
    // more, the only one when there is one, -1 when there are none.
    static int PickNextTarget(int count, int current);
    // The candidate place the target moves to: one whose position differs from `current`, or -1
    // when no candidate does (the target then stays where it is).
    static int PickPlace(const std::vector<engine::Vector3>& candidates, const engine::Vector3& current);

  protected:
    void WriteSettings(ModeSettings& settings) const override { settings.DeliveryGoal = true; }
    // A new level: no deliveries yet and the first target picked.
    virtual void StartRun();
    void EndRun();
};

template <int N, int Night> class EndlessDeliveryMode : public DeliveryMode {
  public:
    EndlessDeliveryMode() { TimeOfDay = Night; }
    int Number() const override { return N; }
};
class EndlessDeliveryDayMode final : public EndlessDeliveryMode<13, 0> {};
class EndlessDeliveryNightMode final : public EndlessDeliveryMode<14, 1> {};

// Mode 16: each delivery must follow the last within 45 seconds; the timer counts down.
class TimedDeliveryMode final : public DeliveryMode {
  public:
    float AllowedTime = 45.0f;
    int Number() const override { return 16; }
    void TickTimer() override;
    void OnObjectDelivered(engine::GameObject* delivered) override;

  protected:
    void StartRun() override;
};

// Mode 17: the objects with the layer-reset component go to layer 0.
class DefaultLayerMode final : public PlainMode<17, 0> {
  protected:
    void WriteSettings(ModeSettings& settings) const override { settings.ResetLayers = true; }
};

// Mode 18: a vortex image effect follows the player.
class VortexMode final : public PlainMode<18, 0> {
  protected:
    void WriteSettings(ModeSettings& settings) const override { settings.Vortex = true; }
};

// Mode 19: the picture is greyscale. Outside gameplay scenes it does nothing at all, so it stays
// over the return scene until the next mode is set.
class GreyscaleMode final : public PlainMode<19, 0> {
  public:
    void OnLevelStarted() override;

  protected:
    void WriteSettings(ModeSettings& settings) const override { settings.Greyscale = true; }
};

// Mode 20: two named layers flip in the tagged camera and join the camera view's layers.
class LayerToggleMode final : public PlainMode<20, 0> {
  protected:
    void WriteSettings(ModeSettings& settings) const override { settings.ToggleViewLayers = true; }
};

} // namespace gloamwick
