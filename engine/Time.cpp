/*
 * Gives float views of one shared Clock whose values the engine's stepping code advances
 * elsewhere. The setters here change only its settings, and drop values out of range without an
 * error.
 */
#include "engine/Time.h"

#include "engine/internal/Clock.h"

namespace engine {

namespace detail {
// Built on the first call, so it is ready even for code that runs during static initialization.
Clock& clock() {
    static Clock c;
    return c;
}
} // namespace detail

using detail::clock;

// Inside a fixed step this switches to the fixed clock, as deltaTime() does, so the two agree
// there.
float Time::time() {
    return static_cast<float>(clock().inFixedStep ? clock().fixedTime : clock().time);
}
float Time::deltaTime() {
    return static_cast<float>(clock().inFixedStep ? clock().fixedDeltaTime : clock().deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(clock().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(clock().unscaledDeltaTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(clock().realtime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(clock().fixedDeltaTime);
}
// Zero would stop fixed steps from advancing; NaN fails the comparison too and is ignored.
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) clock().fixedDeltaTime = seconds;
}
float Time::fixedTime() {
    return static_cast<float>(clock().fixedTime);
}
float Time::timeScale() {
    return static_cast<float>(clock().timeScale);
}
void Time::SetTimeScale(float scale) {
    if (scale >= 0.0f) clock().timeScale = scale;
}
int Time::frameCount() {
    return clock().frameCount;
}
float Time::maximumDeltaTime() {
    return static_cast<float>(clock().maximumDeltaTime);
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) clock().maximumDeltaTime = seconds;
}
// A float near 100000 seconds moves in steps of about 0.008, too coarse for timers.
double Time::timeExact() {
    return clock().inFixedStep ? clock().fixedTime : clock().time;
}
double Time::realtimeExact() {
    return clock().realtime;
}

} // namespace engine
