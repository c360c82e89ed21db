/*
 * Gives callers shared ownership of the mixer behind the raw back pointer.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixerGroup::audioMixer() const {
    return mixer_->shared_from_this();
}

} // namespace engine
