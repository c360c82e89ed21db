#pragma once
#include "tools/soundgen/SoundBuffer.h"

#include <cstdint>

namespace gloamwick::soundgen {

enum class Wave { Sine, Triangle, Square, Saw };

// A note or a burst: when it starts and how it swells and dies away.
struct Shape {
    double start = 0.0;  // seconds into the buffer
    double length = 0.1; // seconds, attack and release included
    double attack = 0.005;
    double release = 0.05;
    float amplitude = 0.5f;
    bool wrap = false; // ring over the end of a loop into its start
};

// The few voices the game's sounds are made of. Everything is deterministic: the noise comes from a
// fixed-seed generator, so the same recipe always writes the same file.
class Synth {
  public:
    explicit Synth(std::uint32_t seed) : state_(seed) {}

    // A tone gliding from `fromHz` to `toHz` over its length.
    void Tone(SoundBuffer& buffer, const Shape& shape, Wave wave, double fromHz, double toHz) const;
    // Noise through a one-pole low-pass filter whose cut-off glides from `fromHz` to `toHz`.
    void Noise(SoundBuffer& buffer, const Shape& shape, double fromHz, double toHz);

  private:
    float NextNoise();
    std::uint32_t state_;
};

} // namespace gloamwick::soundgen
