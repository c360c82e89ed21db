/*
 * Builds sound clips from WAV bytes, silence or ready samples. The asset kind registration sends
 * .wav files through LoadWavAsset to LoadWav, which has WavReader decode them. Both LoadWav and
 * Create end in the constructor, which derives the frame count that length() divides by the rate.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavReader.h"
#include "engine/content/AssetFile.h"
#include "engine/content/AssetKinds.h"

#include <filesystem>

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : channels_(channels), frequency_(frequency), data_(std::move(data)) {
    if (channels_ < 1 || frequency_ < 1)
        throw std::invalid_argument("AudioClip: channels and frequency must be positive");
    // A frame is one sample per channel, and an incomplete last one is not counted: 7 stereo
    // samples give 3 frames.
    frames_ = static_cast<int>(data_.size() / static_cast<std::size_t>(channels_));
    SetName(std::move(name));
}

namespace {
std::shared_ptr<AudioClip> LoadWavAsset(const AssetFile& file) {
    return AudioClip::LoadWav(file.bytes(), file.path());
}
} // namespace

GLOAMWICK_ASSET_KIND(AudioClip, ".wav", LoadWavAsset);

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::span<const std::uint8_t> bytes, std::string contentPath) {
    WavReader::Sound sound = WavReader::Read(bytes, contentPath);
    auto clip = std::make_shared<AudioClip>(std::filesystem::path(contentPath).stem().string(),
                                            sound.channels, sound.frequency, std::move(sound.samples));
    clip->SetAssetPath(std::move(contentPath));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (lengthSamples < 1 || channels < 1 || frequency < 1)
        throw std::invalid_argument("AudioClip::Create: length, channels and frequency must be positive");
    // Widening before the multiplication keeps it out of int range limits; the vector starts at
    // zero, which is silence.
    return std::make_shared<AudioClip>(
        std::move(name), channels, frequency,
        std::vector<float>(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels)));
}

float AudioClip::length() const {
    // For example, 66150 frames at 44100 Hz last 1.5 seconds.
    return static_cast<float>(static_cast<double>(frames_) / static_cast<double>(frequency_));
}

} // namespace engine
