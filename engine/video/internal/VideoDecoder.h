#pragma once
#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::internal {

// Reads one clip's bytes with libavformat and libavcodec: pictures in order (going back reopens the
// clip) as RGBA rows from the bottom, and the whole sound of the first sound track.
// FFmpeg's libraries (and the hundred libraries they bring) live in a module of their own,
// libgloamwick_engine_video_decoder.so, loaded when the first clip opens: a run that plays no clip,
// as most tests and the start of the game do, never loads them.
class VideoDecoder {
  public:
    // Throws std::runtime_error saying what failed, also when the decoder module cannot be loaded.
    static std::unique_ptr<VideoDecoder> Open(const std::string& bytes);
    virtual ~VideoDecoder() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual double frameRate() const = 0;
    virtual double length() const = 0;
    virtual bool hasAudio() const = 0;

    // The picture shown at `seconds` into the clip (the last one before it); false past the end
    // when nothing decodes. `pixels` gets width × height colours.
    virtual bool PictureAt(double seconds, std::vector<Color32>& pixels) = 0;
    // The first sound track, interleaved floats.
    virtual bool DecodeAudio(std::vector<float>& samples, int& channels, int& frequency) = 0;
};

// The module's one entry point: a decoder of `bytes` (which must outlive it), or an exception.
using OpenVideoDecoderFunction = VideoDecoder* (*)(const std::string& bytes);
inline constexpr const char* kOpenVideoDecoderSymbol = "gloamwick_open_video_decoder";

} // namespace engine::internal
