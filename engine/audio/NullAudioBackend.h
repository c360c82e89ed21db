#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// The back end of headless runs and tests: hears nothing.
class NullAudioBackend : public AudioBackend {
  public:
    void Submit(const AudioMixState& /*mix*/) override {}
};

} // namespace engine
