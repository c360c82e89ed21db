#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's one random stream. The same seed gives the same draws, so a headless run with --seed
// replays exactly. Until InitState is called the stream is seeded from the system. Main thread only.
class Random {
  public:
    static void InitState(int seed);
    // 0..1, both ends included.
    static float value();
    // min up to but not including max; min when they are equal. With max < min the result lies in
    // (max, min].
    static int Range(int min, int max);
    // min..max, both ends included (either order).
    static float Range(float min, float max);
    // Range(0, 1.5f) is a float range, as in the engine.
    template <typename A, typename B>
    requires MixedWithFloat<A, B>
    static float Range(A min, B max) { return Range(static_cast<float>(min), static_cast<float>(max)); }
    // A point uniformly inside the circle of radius 1.
    static Vector2 insideUnitCircle();
    // A point uniformly inside the sphere of radius 1.
    static Vector3 insideUnitSphere();
};

} // namespace engine
