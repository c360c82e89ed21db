#pragma once

namespace gloamwick {

// The answer to "is it day?" for the core, which counts day and night completions, and the game
// modes' way to set it. The day/night
// clock on the persistent object implements it.
class IDayNightClock {
  public:
    virtual ~IDayNightClock() = default;
    virtual bool IsDaytime() = 0;
    // The game mode's settings: whether the device's hour decides, and the fixed time of day (0 day,
    // 1 night) otherwise.
    virtual void SetUseRealClock(bool useRealClock) = 0;
    virtual void SetTimeOfDay(int timeOfDay) = 0;
};

} // namespace gloamwick
