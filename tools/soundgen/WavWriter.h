#pragma once
#include "tools/soundgen/SoundBuffer.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace gloamwick::soundgen {

// Writes a sound as a mono 16-bit PCM WAV file, the smallest form the engine reads well.
class WavWriter {
  public:
    static std::vector<std::uint8_t> Encode(const SoundBuffer& buffer);
    // False when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const SoundBuffer& buffer);
};

} // namespace gloamwick::soundgen
