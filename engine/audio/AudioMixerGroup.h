#pragma once
#include "engine/Asset.h"

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// One bus of a mixer. Sources route into a group through their outputAudioMixerGroup; the group's
// volume, and that of every group above it, scale what they play. Held by shared_ptr, a group keeps
// its whole mixer alive.
class AudioMixerGroup : public Asset {
  public:
    std::shared_ptr<AudioMixer> audioMixer() const;
    // From the mixer's first group down to this one, names joined by '/': "Master/Effects".
    const std::string& path() const { return path_; }

  private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    int index_ = 0;
    int parent_ = -1;
    std::string path_;
};

} // namespace engine
