/*
 * Turns the bytes of a video file into a clip, or fails with a content error that names the file.
 * The decoder opened here serves only to read the properties, test the first picture and extract
 * the sound; the clip keeps the encoded bytes, from which a player opens its own decoder.
 */
#include "engine/video/VideoClip.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetFile.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/ContentException.h"
#include "engine/video/internal/VideoDecoder.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {

GLOAMWICK_ASSET_KIND(VideoClip, ".webm", LoadVideoClip);

std::shared_ptr<VideoClip> VideoClip::Load(std::span<const std::uint8_t> bytes, std::string contentPath) {
    auto clip = std::make_shared<VideoClip>();
    // The bytes are copied first because the decoder is opened on the clip's own copy.
    clip->bytes_.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    clip->SetAssetPath(contentPath);
    try {
        const std::unique_ptr<internal::VideoDecoder> opened = internal::VideoDecoder::Open(clip->bytes_);
        internal::VideoDecoder& decoder = *opened;
        clip->width_ = decoder.width();
        clip->height_ = decoder.height();
        clip->frameRate_ = decoder.frameRate();
        clip->length_ = decoder.length();
        // Written as a negated comparison so that a NaN length fails too; infinity needs its own
        // test.
        if (!(clip->length_ > 0.0) || !std::isfinite(clip->length_))
            throw std::runtime_error("it has no length");
        if (!(clip->frameRate_ > 0.0)) throw std::runtime_error("it has no frame rate");
        // Rounds to the nearest whole picture: 2.5 seconds at 30 pictures a second give 75.
        clip->frameCount_ = std::lround(clip->length_ * clip->frameRate_);
        std::vector<Color32> first;
        if (!decoder.PictureAt(0.0, first)) throw std::runtime_error("its first picture does not decode");
        std::vector<float> samples;
        int channels = 0;
        int frequency = 0;
        // A clip without sound is valid: audio_ then stays null.
        if (decoder.DecodeAudio(samples, channels, frequency))
            clip->audio_ =
                std::make_shared<AudioClip>(contentPath + "#audio", channels, frequency, std::move(samples));
    } catch (const std::runtime_error& e) {
        throw ContentException(contentPath, "", e.what());
    }
    return clip;
}

std::shared_ptr<VideoClip> LoadVideoClip(const AssetFile& file) {
    return VideoClip::Load(file.bytes(), file.path());
}

} // namespace engine
