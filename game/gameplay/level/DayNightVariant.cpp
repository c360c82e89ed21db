/*
 * Asks the day/night clock once, in Start, and invokes the matching event.
 */
#include "game/gameplay/level/DayNightVariant.h"

#include "engine/ClassRegistry.h"
#include "engine/Serialization.h"
#include "game/core/PersistentService.h"
#include "game/gameplay/level/DayNightClock.h"

namespace gloamwick {

GLOAMWICK_CLASS(DayNightVariant, engine::MonoBehaviour) {}

void DayNightVariant::Start() {
    Apply();
}

// One event is invoked per call and nothing remembers which, so a second call invokes an event
// again even if the answer is unchanged.
void DayNightVariant::Apply() {
    if (RequiredService<DayNightClock>("DayNightClock").IsDaytime())
        OnDay.Invoke();
    else
        OnNight.Invoke();
}

void DayNightVariant::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("OnDay", OnDay);
    visitor.Field("OnNight", OnNight);
}

} // namespace gloamwick
