// The day/night clock: the device's local hour when the mode and the options both allow it, the
// mode's fixed time of day otherwise; and the level objects that pick their day or night content.
#include "tests/game/core/SaveTestWorld.h"

#include "engine/content/ArgumentException.h"
#include "engine/content/DeviceClock.h"
#include "game/gameplay/level/DayNightClock.h"
#include "game/gameplay/level/DayNightVariant.h"

using namespace gloamwick;

namespace {

class DayNight : public gloamwick::testing::SaveWorld {
  protected:
    DayNight() : SaveWorld([](engine::GameObject& persistent) { persistent.AddComponent<DayNightClock>(); }) {
        Boot();
    }
    ~DayNight() override { engine::DeviceClock::SetOverride(std::nullopt); }
    static DayNightClock& TheClock() { return *PersistentService<DayNightClock>(); }
};

} // namespace

TEST_F(DayNight, TheHourDecidesOnlyWhenTheModeAndTheOptionsBothAllowIt) {
    struct Case {
        bool realClock, deviceClock;
        int timeOfDay, hour;
        bool day;
    };
    const Case cases[] = {
        // The real clock with the device clock allowed: day from 07:00 to 18:59.
        {true, true, 1, 6, false},
        {true, true, 1, 7, true},
        {true, true, 1, 18, true},
        {true, true, 0, 19, false},
        {true, true, 0, 0, false},
        {true, true, 0, 23, false},
        // The player switched the device clock off: the stored time of day, whatever the hour.
        {true, false, 0, 23, true},
        {true, false, 1, 12, false},
        // No real clock: the stored time of day, whatever the options say; anything but 0 is night.
        {false, true, 0, 2, true},
        {false, true, 1, 12, false},
        {false, false, 2, 12, false},
        {false, true, -1, 12, false},
    };
    for (const Case& c : cases) {
        TheClock().UseRealClock = c.realClock;
        TheClock().TimeOfDay = c.timeOfDay;
        Options().Current.UseDeviceClock = c.deviceClock;
        engine::DeviceClock::SetHourOverride(c.hour);
        EXPECT_EQ(TheClock().IsDaytime(), c.day)
            << "real clock " << c.realClock << ", device clock " << c.deviceClock << ", time of day "
            << c.timeOfDay << ", hour " << c.hour;
    }
}

TEST_F(DayNight, WithoutTheRealClockTheOptionsAreNotAsked) {
    engine::Object::DestroyImmediate(&Options());
    TheClock().TimeOfDay = 1;
    EXPECT_FALSE(TheClock().IsDaytime());
    TheClock().UseRealClock = true;
    EXPECT_THROW(TheClock().IsDaytime(), engine::NullReferenceException);
}

TEST_F(DayNight, AnHourOutOfRangeIsRefusedAndTheClockStaysAsItWas) {
    engine::DeviceClock::SetHourOverride(9);
    EXPECT_THROW(engine::DeviceClock::SetHourOverride(24), engine::ArgumentException);
    EXPECT_THROW(engine::DeviceClock::SetOverride(engine::LocalTimeOfDay{3, 60, 0}),
                 engine::ArgumentException);
    EXPECT_EQ(engine::DeviceClock::LocalHour(), 9);
    engine::DeviceClock::SetOverride(std::nullopt);
    const int hour = engine::DeviceClock::LocalHour();
    EXPECT_TRUE(hour >= 0 && hour <= 23);
}

TEST_F(DayNight, AVariantInvokesItsDayOrNightContentOnceWhenItStarts) {
    for (const bool day : {true, false}) {
        TheClock().UseRealClock = false;
        TheClock().TimeOfDay = day ? 0 : 1;
        int days = 0;
        int nights = 0;
        auto* variant = Make("Variant")->AddComponent<DayNightVariant>();
        variant->OnDay.AddListener([&] { ++days; });
        variant->OnNight.AddListener([&] { ++nights; });
        Make("Bare")->AddComponent<DayNightVariant>(); // no listeners: nothing to do
        Step();
        TheClock().TimeOfDay = day ? 1 : 0; // a later change does not switch it again
        Step(3);
        EXPECT_EQ(days, day ? 1 : 0);
        EXPECT_EQ(nights, day ? 0 : 1);
        engine::Object::DestroyImmediate(variant->gameObject());
    }
}
