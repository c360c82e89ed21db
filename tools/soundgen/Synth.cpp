/*
 * Makes tones and filtered noise sample by sample and adds them into a SoundBuffer, so voices laid
 * over each other sum. Both voices turn the shape's seconds into sample indices, glide their
 * frequency in a straight line and scale by the same envelope. Tone leaves the Synth as it was,
 * while Noise moves the generator on, so the order of Noise calls on one Synth decides the
 * samples.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gloamwick::soundgen {

namespace {

// 0..1: the rise over the attack, the fall over the release, flat between.
double Envelope(const Shape& shape, double t) {
    if (t < 0.0 || t >= shape.length) return 0.0;
    double level = 1.0;
    if (shape.attack > 0.0 && t < shape.attack) level = t / shape.attack;
    const double untilEnd = shape.length - t;
    // Where attack and release overlap the lower ramp wins: length 0.1 with both at 0.08 gives
    // min(0.5, 0.75) = 0.5 at t = 0.04.
    if (shape.release > 0.0 && untilEnd < shape.release) level = std::min(level, untilEnd / shape.release);
    return level;
}

double WaveAt(Wave wave, double phase) {
    const double p = phase - std::floor(phase); // 0..1
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * std::numbers::pi * p);
    case Wave::Triangle:
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Square:
        return p < 0.5 ? 1.0 : -1.0;
    case Wave::Saw:
        return 2.0 * p - 1.0;
    }
    return 0.0;
}

} // namespace

void Synth::Tone(SoundBuffer& buffer, const Shape& shape, Wave wave, double fromHz, double toHz) const {
    const double rate = buffer.rate();
    const auto first = static_cast<std::size_t>(std::lround(shape.start * rate));
    const auto count = static_cast<std::size_t>(std::lround(shape.length * rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = fromHz + (toHz - fromHz) * (t / shape.length);
        buffer.Add(first + i, static_cast<float>(shape.amplitude * Envelope(shape, t) * WaveAt(wave, phase)),
                   shape.wrap);
        // Adding up the phase keeps the wave unbroken while hz changes; hz * t would glide past
        // toHz.
        phase += hz / rate;
    }
}

void Synth::Noise(SoundBuffer& buffer, const Shape& shape, double fromHz, double toHz) {
    const double rate = buffer.rate();
    const auto first = static_cast<std::size_t>(std::lround(shape.start * rate));
    const auto count = static_cast<std::size_t>(std::lround(shape.length * rate));
    double filtered = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double cutoff = fromHz + (toHz - fromHz) * (t / shape.length);
        const double k = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
        // At 22050 Hz a cut-off of 1400 gives k of about 0.33, so each sample moves a third of the
        // way to the new noise.
        filtered += k * (NextNoise() - filtered);
        buffer.Add(first + i, static_cast<float>(shape.amplitude * Envelope(shape, t) * filtered),
                   shape.wrap);
    }
}

float Synth::NextNoise() {
    // A 32-bit linear congruential generator: plenty for hiss, and the same on every machine.
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, so the result
    // lies in [-1, 1).
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

} // namespace gloamwick::soundgen
