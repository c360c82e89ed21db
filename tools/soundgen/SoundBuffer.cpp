/*
 * Sums voices into the samples with no limit on their level; a later Normalise brings the total to
 * the wanted peak.
 */
#include "tools/soundgen/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace gloamwick::soundgen {

SoundBuffer::SoundBuffer(int rate, double seconds)
    : rate_(rate), samples_(static_cast<std::size_t>(std::lround(seconds * rate))) {}

void SoundBuffer::Add(std::size_t index, float value, bool wrap) {
    if (samples_.empty()) return;
    if (index >= samples_.size()) {
        if (!wrap) return;
        index %= samples_.size();
    }
    samples_[index] += value;
}

void SoundBuffer::Normalise(float peak) {
    float loudest = 0.0f;
    for (float s : samples_)
        loudest = std::max(loudest, std::abs(s));
    // An empty or silent sound has no loudest sample to divide by and stays as it is.
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : samples_)
        s *= gain;
}

} // namespace gloamwick::soundgen
