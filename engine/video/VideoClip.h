#pragma once
#include "engine/Asset.h"

#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioClip;
class AssetFile;

// A video file of the content (WebM: VP8 or VP9 pictures, Vorbis or Opus sound), kept as its bytes
// and checked when it loads: it opens, has a picture track with a size and a length, and its first
// picture decodes. The sound of track 0, when there is one, is decoded once into an audio clip.
class VideoClip : public Asset {
  public:
    // Throws ContentException naming `contentPath` and the fault.
    static std::shared_ptr<VideoClip> Load(std::span<const std::uint8_t> bytes, std::string contentPath);

    int width() const { return width_; }
    int height() const { return height_; }
    double frameRate() const { return frameRate_; }
    // In seconds.
    double length() const { return length_; }
    long frameCount() const { return frameCount_; }
    // Track 0's sound, or nullptr.
    const std::shared_ptr<AudioClip>& audio() const { return audio_; }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
    int width_ = 0;
    int height_ = 0;
    double frameRate_ = 0.0;
    double length_ = 0.0;
    long frameCount_ = 0;
    std::shared_ptr<AudioClip> audio_;
};

std::shared_ptr<VideoClip> LoadVideoClip(const AssetFile& file);

} // namespace engine
