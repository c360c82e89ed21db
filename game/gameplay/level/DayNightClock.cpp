#include "game/gameplay/level/DayNightClock.h"

#include "engine/ClassRegistry.h"
#include "engine/Serialization.h"
#include "engine/content/DeviceClock.h"
#include "game/core/PersistentService.h"
#include "game/core/Settings.h"

namespace gloamwick {

GLOAMWICK_CLASS(DayNightClock, engine::MonoBehaviour, IDayNightClock) {}

namespace {
constexpr unsigned kFirstDayHour = 7;
constexpr unsigned kDayHours = 12;
} // namespace

bool DayNightClock::IsDaytime() {
    if (UseRealClock && RequiredService<Settings>("Settings").Current.UseDeviceClock) {
        // Hours before 7 wrap round to large numbers, so one comparison covers both ends of the night.
        const auto hour = static_cast<unsigned>(engine::DeviceClock::LocalHour());
        return hour - kFirstDayHour < kDayHours;
    }
    return TimeOfDay == 0;
}

void DayNightClock::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("UseRealClock", UseRealClock);
    visitor.Field("TimeOfDay", TimeOfDay);
}

} // namespace gloamwick
