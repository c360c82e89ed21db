#pragma once
#include "engine/audio/AudioMixState.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// The desktop's own mixer: it follows the engine's mix (AudioMixState) and makes stereo float
// samples of it at the device's rate. Submit runs on the game's thread once a frame, Mix on the
// audio device's thread; a lock keeps them apart.
//
// A voice starts at the engine's position when a new (source, playCount) pair appears and plays on
// by itself between frames; its volume moves to the submitted one over one buffer (no clicks), it
// holds while paused, and it is dropped when the engine no longer lists it. When its position
// drifts from the engine's by more than kResyncSeconds it is put back where the engine says.
class SoftwareMixer {
  public:
    explicit SoftwareMixer(int rate) : rate_(rate) {}

    void Submit(const AudioMixState& mix);
    // Adds nothing to, but overwrites, `frames` stereo frames (left, right) at `out`.
    void Mix(float* out, int frames);

    int rate() const { return rate_; }
    std::size_t voiceCount() const;

    static constexpr double kResyncSeconds = 0.1;

  private:
    struct Voice {
        AudioMixState::Voice wanted;
        double position = 0.0; // in the clip's sample frames
        float gain = 0.0f;     // the gain heard at the end of the last buffer
    };

    int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

} // namespace engine
