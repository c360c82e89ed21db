/*
 * Gives the local time from the system clock unless the override slot is filled. The slot is one
 * value for the whole process, written only after every field has passed its check.
 */
#include "engine/content/DeviceClock.h"

#include "engine/content/ArgumentException.h"

#include <ctime>
#include <string>

namespace engine {

namespace {

std::optional<LocalTimeOfDay>& OverrideSlot() {
    static std::optional<LocalTimeOfDay> slot;
    return slot;
}

void Check(const char* field, int value, int last) {
    if (value < 0 || value > last)
        throw ArgumentException(std::string("DeviceClock: ") + field + " " + std::to_string(value) +
                                " is not from 0 to " + std::to_string(last));
}

} // namespace

LocalTimeOfDay DeviceClock::Now() {
    if (const std::optional<LocalTimeOfDay>& fixed = OverrideSlot()) return *fixed;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct instead of a shared one. If it fails, the time
    // reads as midnight.
    if (::localtime_r(&now, &local) == nullptr) return LocalTimeOfDay{};
    // A leap second reads as the last second of its minute.
    return LocalTimeOfDay{local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec};
}

void DeviceClock::SetOverride(std::optional<LocalTimeOfDay> time) {
    // An empty value skips the checks and clears the slot.
    if (time) {
        Check("hour", time->hour, 23);
        Check("minute", time->minute, 59);
        Check("second", time->second, 59);
    }
    OverrideSlot() = time;
}

std::optional<LocalTimeOfDay> DeviceClock::Override() {
    return OverrideSlot();
}

} // namespace engine
