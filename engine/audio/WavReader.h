#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Reads the game's sounds from RIFF/WAVE files: PCM with 8 or 16 bits, or 32-bit float, mono or
// stereo (also in the extensible wrapping). Anything else, and any file whose sizes do not add up,
// is refused with a ContentException that names the file and the fault; a sound is never half read
// or guessed at.
class WavReader {
  public:
    struct Sound {
        int channels = 0;
        int frequency = 0;          // sample frames per second
        std::vector<float> samples; // interleaved, -1..1, channels × frames values
    };

    // `where` names the file in messages (its content path).
    static Sound Read(std::span<const std::uint8_t> bytes, std::string_view where);
};

} // namespace engine
