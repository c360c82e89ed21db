#pragma once
#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::internal {

// Reads one clip's bytes with libavformat and libavcodec: pictures in order (going back reopens the
// clip) as RGBA rows from the bottom, and the whole sound of the first sound track.
class VideoDecoder {
  public:
    // Throws std::runtime_error saying what failed.
    explicit VideoDecoder(const std::string& bytes);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    double frameRate() const;
    double length() const;
    bool hasAudio() const;

    // The picture shown at `seconds` into the clip (the last one before it); false past the end
    // when nothing decodes. `pixels` gets width × height colours.
    bool PictureAt(double seconds, std::vector<Color32>& pixels);
    // The first sound track, interleaved floats.
    bool DecodeAudio(std::vector<float>& samples, int& channels, int& frequency);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine::internal
