#pragma once
#include "engine/Asset.h"

#include <memory>
#include <vector>

namespace engine {

class AudioMixer;

// A stored state of a mixer: a volume for each of its groups. Held by shared_ptr, a snapshot keeps
// its whole mixer alive.
class AudioMixerSnapshot : public Asset {
  public:
    std::shared_ptr<AudioMixer> audioMixer() const;
    // Moves the mixer from where it stands now to this snapshot, linearly over `timeToReach` seconds
    // of real time (at once for 0 or less). A later transition takes over from wherever this one got.
    void TransitionTo(float timeToReach);

  private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    int index_ = 0;
    std::vector<float> volumes_; // decibels, one per group
};

} // namespace engine
