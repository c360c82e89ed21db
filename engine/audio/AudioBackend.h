#pragma once
#include "engine/audio/AudioMixState.h"

namespace engine {

// Where the engine's sound goes: once per frame, after the frame's scripts have run, the audio
// system hands the back end the whole mix. The engine keeps playback itself; a back end only makes
// it heard (the desktop front end's mixer) or drops it (the null back end of headless runs).
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Submit(const AudioMixState& mix) = 0;
};

} // namespace engine
