#pragma once

namespace gloamwick {

class GuardController;
struct ModeSettings;

// What the game mode in force changes in a guard, applied by the guard itself when it starts (so a
// guard woken or placed later in the level gets it too).
class GuardModeTuning {
  public:
    // The method of the day or night reaction that the guard-tuning modes switch off in the guard's
    // DayNightVariant: its object appearing or going with the time of day.
    static constexpr const char* CutReactionMethod = "SetActive";

    static void Apply(GuardController& guard, const ModeSettings& settings);
    // Switches off the drawing of every light below the guard's root (its grandparent when
    // `underGrandparent` and it has one). The lights keep shining for the guards' sight.
    static void HideCones(GuardController& guard, bool underGrandparent);
    // The largest float setting; mode 11 also resets the guard's mode value; the day (or night)
    // reaction is cut.
    static void Tune(GuardController& guard, bool resetValue, bool cutNight);
};

} // namespace gloamwick
