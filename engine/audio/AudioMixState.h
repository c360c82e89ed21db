#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// What is to be heard at the end of a frame: one voice per source whose clip sounds now (paused ones
// included, so a back end can hold them). A back end follows it: it starts a voice when it sees a
// new (source, playCount) pair, moves its volume and pitch, holds it while paused, and ends any voice
// that is no longer listed.
struct AudioMixState {
    struct Voice {
        int source = 0;              // the source's instance id
        std::uint32_t playCount = 0; // changes each time the source starts its clip again
        std::shared_ptr<const AudioClip> clip;
        float time = 0.0f; // playback position, seconds
        float pitch = 1.0f;
        float volume = 1.0f; // linear gain: source volume, mute and mixer groups
        bool loop = false;
        bool paused = false;
    };
    std::vector<Voice> voices;
};

} // namespace engine
