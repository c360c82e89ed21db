#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixState.h"

#include <memory>

namespace engine {

class AudioMixer;
class AudioSource;

// The engine's side of sound. At the start of every frame it moves every source and every mixer's
// snapshot transition on by the frame's real time; after the frame's scripts it hands the mix to the
// back end (the null back end until a front end sets another).
class AudioSystem {
  public:
    // nullptr puts the null back end back.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // The mix as it stands now: what Submit receives.
    static AudioMixState CurrentMix();

    // Kept by sources and mixers themselves.
    static void RegisterSource(AudioSource* source);
    static void UnregisterSource(AudioSource* source);
    static void RegisterMixer(const std::shared_ptr<AudioMixer>& mixer);
};

} // namespace engine
