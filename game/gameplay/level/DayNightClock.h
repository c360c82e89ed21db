#pragma once
#include "engine/MonoBehaviour.h"
#include "game/core/IDayNightClock.h"

#include <cstdint>

namespace gloamwick {

// Whether the level is played by day or by night, asked afresh at every call: a level played across
// 07:00 or 19:00 local time changes its answer as it goes. The game modes set the two fields when they
// start; the story mode follows the device's local hour when the player allows it in the options.
// A service on the persistent object.
class DayNightClock : public engine::MonoBehaviour, public IDayNightClock {
  public:
    // The device's local hour decides, if the options allow it.
    bool UseRealClock = false;
    // 0 day, anything else night.
    std::int32_t TimeOfDay = 0;

    // Day is 07:00:00 to 18:59:59 local time when the real clock decides; otherwise TimeOfDay is 0.
    // The options are consulted only while UseRealClock is set.
    bool IsDaytime() override;
    void SetUseRealClock(bool useRealClock) override { UseRealClock = useRealClock; }
    void SetTimeOfDay(int timeOfDay) override { TimeOfDay = timeOfDay; }

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
