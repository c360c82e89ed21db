#pragma once
#include "engine/audio/AudioMixer.h"

#include <string_view>

namespace engine {

// Reads the mixer content format (docs/audio.md) into a mixer definition. Strict: an unknown key, a
// value of the wrong kind, a name used twice or a group that is not there stops the read with an
// ContentException naming the file and the JSON path of the fault.
class AudioMixerReader {
  public:
    static AudioMixer::Definition Read(std::string_view json, std::string_view where);
};

} // namespace engine
