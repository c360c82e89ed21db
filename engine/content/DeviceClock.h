#pragma once
#include <optional>

namespace engine {

// A time of day on the device's local clock.
struct LocalTimeOfDay {
    int hour = 0;   // 0 to 23
    int minute = 0; // 0 to 59
    int second = 0; // 0 to 59
};

// The device's local wall clock: the one place the game reads the time of day (the day/night clock's
// real-time mode, time stamps shown to the player). The runner's --hour and tests fix it with an
// override, which holds until it is cleared (an engine reset keeps it, as it keeps --language).
class DeviceClock {
  public:
    // The local time now, or the override while one is set.
    static LocalTimeOfDay Now();
    static int LocalHour() { return Now().hour; }

    // Fixes the time the game sees; nullopt goes back to the device's clock. A field out of its range
    // throws ArgumentException naming it, and the clock stays as it was.
    static void SetOverride(std::optional<LocalTimeOfDay> time);
    // The override at the start of the hour.
    static void SetHourOverride(int hour) { SetOverride(LocalTimeOfDay{hour, 0, 0}); }
    static std::optional<LocalTimeOfDay> Override();
};

} // namespace engine
