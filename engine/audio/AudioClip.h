#pragma once
#include "engine/Asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound the game plays: interleaved samples with their channel count and rate. Clips come from the
// content's WAV files (Resources::Load<AudioClip>("sounds/ui_click")) or are made in code (Create).
class AudioClip : public Asset {
  public:
    // Reads a WAV file's bytes; `contentPath` names it in error messages and becomes its asset path,
    // and its file name without the extension the clip's name. Throws ContentException.
    static std::shared_ptr<AudioClip> LoadWav(std::span<const std::uint8_t> bytes, std::string contentPath);
    // A silent clip of `lengthSamples` sample frames (lengthSamples, channels and frequency at least 1).
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);

    // The duration in seconds.
    float length() const;
    // The number of sample frames.
    int samples() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // The interleaved samples, for the sound back end.
    const std::vector<float>& data() const { return data_; }

    AudioClip(std::string name, int channels, int frequency, std::vector<float> data);

  private:
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    std::vector<float> data_;
};

} // namespace engine
