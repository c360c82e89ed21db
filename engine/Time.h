#pragma once
#include <cstdint>

namespace engine {

// The engine's clocks. Game time (time, deltaTime) follows the time scale; unscaled time and real
// time go on at time scale 0. The frame's real delta is injected by whoever steps the engine, so
// the headless runner is exactly reproducible.
class Time {
  public:
    static float time();
    static float deltaTime(); // inside FixedUpdate: the fixed step
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale); // negative scales are refused, as the engine does
    static int frameCount();
    // The most game time one frame may add (fixed steps beyond it are dropped).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // The precise values behind the float views, for the engine's own timers.
    static double timeExact();
    static double realtimeExact();
};

} // namespace engine
