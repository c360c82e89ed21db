/*
 * Snapshots do no mixing themselves: TransitionTo passes its index to the owning mixer, which
 * moves the volumes.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixerSnapshot::audioMixer() const {
    return mixer_->shared_from_this();
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    mixer_->StartTransition(index_, timeToReach);
}

} // namespace engine
