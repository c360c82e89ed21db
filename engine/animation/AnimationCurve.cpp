/*
 * Samples a keyframed curve: the constructor sorts the keys once, and Evaluate relies on that
 * order to clamp outside the key range and binary-search inside it.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, bool stepped)
    : keys_(std::move(keys)), stepped_(stepped) {
    // Stable, so keys with equal times keep their given order.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (stepped_ || b.time <= a.time) return a.value;
    const float u = (time - a.time) / (b.time - a.time);
    // Keys (0, 0) and (2, 10) at time 0.5 give u = 0.25 and the value 2.5.
    return a.value + (b.value - a.value) * u;
}

} // namespace engine
