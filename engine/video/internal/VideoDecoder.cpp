/*
 * Decodes a clip held in memory through FFmpeg and hands out its pictures by time and its sound as
 * one block of floats. Each opened track reads the same bytes through callbacks with a read
 * position of its own, so decoding the sound does not disturb the pictures. Pictures come from a
 * two-frame window: the one on show and the next one, which waits until its time is due. Asking
 * for a later time decodes forward, and asking for an earlier one starts again from the beginning.
 * Failures inside the libraries mostly surface as std::runtime_error with the library's own text.
 */
#include "engine/video/internal/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine::internal {

namespace {

std::string AvError(int code) {
    // av_strerror writes a generic text even for a code it does not know, so its result needs no
    // check.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The clip's bytes as the stream libavformat reads.
struct MemoryStream {
    const std::string* bytes = nullptr;
    std::int64_t position = 0;

    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<MemoryStream*>(opaque);
        const std::int64_t left = static_cast<std::int64_t>(self->bytes->size()) - self->position;
        // The end must be reported as AVERROR_EOF; libavformat does not take a count of 0 as the
        // end of the stream.
        if (left <= 0) return AVERROR_EOF;
        // The smaller value is picked in 64 bits before narrowing, so a clip beyond the int range
        // still gives a correct count. With 100 bytes left and 32768 asked for, 100 are copied and
        // the next call reports the end.
        const int count = static_cast<int>(std::min<std::int64_t>(left, size));
        std::memcpy(buffer, self->bytes->data() + self->position, static_cast<std::size_t>(count));
        self->position += count;
        return count;
    }
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<MemoryStream*>(opaque);
        const auto size = static_cast<std::int64_t>(self->bytes->size());
        // libavformat asks for the total size through the seek callback; the position must stay
        // where it is.
        if (whence == AVSEEK_SIZE) return size;
        std::int64_t to = offset;
        // AVSEEK_FORCE is a flag added to the mode and has to be masked off for the cases to
        // match. SEEK_SET takes the default branch, where the offset is already the target.
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_CUR:
            to = self->position + offset;
            break;
        case SEEK_END:
            to = size + offset;
            break;
        default:
            break;
        }
        // A target equal to the size is allowed and makes the next read report the end. A refused
        // seek leaves the position unchanged.
        if (to < 0 || to > size) return -1;
        self->position = to;
        return to;
    }
};

// One opened container with one opened decoder for the chosen track.
struct Track {
    MemoryStream stream;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    // Stays negative when no usable track was found; codec is then null, so Next must not be
    // called.
    int index = -1;

    Track(const std::string& bytes, AVMediaType type) {
        stream.bytes = &bytes;
        constexpr int kBufferSize = 32 * 1024;
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
        // The 0 makes the context read-only. It keeps a pointer to the stream member, which
        // therefore has to stay at the same address as long as io lives.
        io = avio_alloc_context(buffer, kBufferSize, 0, &stream, &MemoryStream::Read, nullptr,
                                &MemoryStream::Seek);
        if (io == nullptr) {
            // Without a context nobody else owns the buffer yet, so it is freed here rather than
            // in Close.
            av_free(buffer);
            throw std::runtime_error("out of memory");
        }
        format = avformat_alloc_context();
        format->pb = io;
        // No name and no format are given, so libavformat works out the container from the bytes
        // themselves.
        if (const int r = avformat_open_input(&format, nullptr, nullptr, nullptr); r < 0) {
            format = nullptr; // freed by the failed open
            Close();
            throw std::runtime_error("not a video file the engine can read (" + AvError(r) + ")");
        }
        if (const int r = avformat_find_stream_info(format, nullptr); r < 0) {
            Close();
            throw std::runtime_error("its tracks cannot be read (" + AvError(r) + ")");
        }
        const AVCodec* decoder = nullptr;
        // Because a decoder is asked for too, the result is also negative when the track exists
        // but no decoder for it does.
        index = av_find_best_stream(format, type, -1, -1, &decoder, 0);
        if (index < 0) return; // no such track: callers decide
        codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, format->streams[index]->codecpar);
        codec->thread_count = 1;
        if (const int r = avcodec_open2(codec, decoder, nullptr); r < 0) {
            // The destructor does not run for an object whose constructor throws, so everything
            // opened so far is released by hand first.
            Close();
            throw std::runtime_error(std::string("its ") + av_get_media_type_string(type) +
                                     " track cannot be decoded (" + AvError(r) + ")");
        }
    }
    ~Track() { Close(); }
    // A copy would leave io pointing at the stream of the other object, and both would free the
    // same contexts.
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // Each release sets its pointer to null, so a second call finds nothing left to free. A
    // caller-supplied io is not freed by avformat_close_input, and its buffer is taken from io
    // because libavformat may have replaced the one first allocated.
    void Close() {
        avcodec_free_context(&codec);
        if (format != nullptr) avformat_close_input(&format);
        if (io != nullptr) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // The next decoded frame of the track into `frame`; false at the end.
    bool Next(AVFrame* frame, AVPacket* packet) {
        while (true) {
            // Output is asked for before input, since one packet can yield several frames; EAGAIN
            // means the decoder needs another packet first.
            const int got = avcodec_receive_frame(codec, frame);
            if (got == 0) return true;
            if (got == AVERROR_EOF) return false;
            if (got != AVERROR(EAGAIN))
                throw std::runtime_error("a picture does not decode (" + AvError(got) + ")");
            int read = 0;
            while ((read = av_read_frame(format, packet)) >= 0 && packet->stream_index != index)
                av_packet_unref(packet);
            // Any failed read counts as the end. The null packet makes the decoder give up the
            // frames it still holds, after which it reports AVERROR_EOF and the loop ends.
            if (read < 0) {
                avcodec_send_packet(codec, nullptr); // drain what the decoder holds
                continue;
            }
            const int sent = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (sent < 0 && sent != AVERROR(EAGAIN))
                throw std::runtime_error("a packet does not decode (" + AvError(sent) + ")");
        }
    }
};

// The libraries' own chatter goes nowhere; what fails reaches the caller as an error.
void QuietLibraries() {
    // The static initialiser runs once per process, and the log level it sets is global to the
    // libraries.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
}

// The decoder on FFmpeg.
class FfmpegDecoder final : public VideoDecoder {
  public:
    explicit FfmpegDecoder(const std::string& bytes);

    int width() const override;
    int height() const override;
    double frameRate() const override;
    double length() const override;
    bool hasAudio() const override;
    bool PictureAt(double seconds, std::vector<Color32>& pixels) override;
    bool DecodeAudio(std::vector<float>& samples, int& channels, int& frequency) override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace

struct FfmpegDecoder::State {
    const std::string& bytes;
    // Opened before the frames and the packet below are allocated: if opening throws, ~State does
    // not run, and nothing allocated there can leak.
    Track video;
    AVFrame* current = av_frame_alloc();
    AVFrame* pending = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = nullptr;
    bool hasCurrent = false;
    bool hasPending = false;
    bool ended = false;
    double currentTime = -1.0;

    State(const std::string& clip) : bytes(clip), video(clip, AVMEDIA_TYPE_VIDEO) {}
    ~State() {
        av_frame_free(&current);
        av_frame_free(&pending);
        av_packet_free(&packet);
        sws_freeContext(scaler);
    }

    // Turns a frame's timestamp into seconds from the start of the track. With a time base of
    // 1/90000, a start of 3000 and a timestamp of 183000, the result is 180000 / 90000 = 2
    // seconds. A missing timestamp counts as 0.
    double TimeOf(const AVFrame* frame) const {
        const AVStream* s = video.format->streams[video.index];
        const std::int64_t ts =
            frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame->best_effort_timestamp;
        const std::int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
        return static_cast<double>(ts - start) * av_q2d(s->time_base);
    }

    void Rewind() {
        av_seek_frame(video.format, video.index, 0, AVSEEK_FLAG_BACKWARD);
        // The decoder still holds frames from the old position, and after a drain it accepts no
        // packets until it is flushed.
        avcodec_flush_buffers(video.codec);
        hasCurrent = hasPending = ended = false;
        currentTime = -1.0;
    }

    // Makes sure the next picture is decoded and waiting, without decoding again while one waits.
    // Once the end is reached, ended stops further reads until Rewind clears it.
    bool FetchPending() {
        if (hasPending) return true;
        if (ended) return false;
        av_frame_unref(pending);
        hasPending = video.Next(pending, packet);
        ended = !hasPending;
        return hasPending;
    }
};

// The comma operator silences the libraries before State opens the clip.
FfmpegDecoder::FfmpegDecoder(const std::string& bytes)
    : state_((QuietLibraries(), std::make_unique<State>(bytes))) {
    // This check has to come first, because width() and height() read the codec, which is null
    // without a picture track.
    if (state_->video.index < 0) throw std::runtime_error("it has no picture track");
    if (width() <= 0 || height() <= 0) throw std::runtime_error("its pictures have no size");
}

int FfmpegDecoder::width() const {
    return state_->video.codec->width;
}
int FfmpegDecoder::height() const {
    return state_->video.codec->height;
}

double FfmpegDecoder::frameRate() const {
    const AVStream* s = state_->video.format->streams[state_->video.index];
    // The average rate is preferred and r_frame_rate stands in when it is unknown. 30000/1001
    // gives about 29.97; 0.0 means no usable rate.
    const AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
}

double FfmpegDecoder::length() const {
    const AVFormatContext* f = state_->video.format;
    // The container's duration counts in microseconds, so 2500000 is 2.5 seconds. The track's own
    // duration, in its own time base, is the fallback, and 0.0 means unknown.
    if (f->duration != AV_NOPTS_VALUE && f->duration > 0)
        return static_cast<double>(f->duration) / AV_TIME_BASE;
    const AVStream* s = f->streams[state_->video.index];
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
        return static_cast<double>(s->duration) * av_q2d(s->time_base);
    return 0.0;
}

bool FfmpegDecoder::hasAudio() const {
    // No decoder is asked for here, so true does not promise that DecodeAudio can read the track.
    return av_find_best_stream(state_->video.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
}

bool FfmpegDecoder::PictureAt(double seconds, std::vector<Color32>& pixels) {
    State& s = *state_;
    // The small tolerance keeps rounding from causing a rewind. With pictures at 0, 0.04 and 0.08,
    // asking for 0.05 shows the one at 0.04 and leaves 0.08 waiting; asking for 0.01 afterwards
    // rewinds.
    if (s.hasCurrent && seconds + 1e-6 < s.currentTime) s.Rewind();
    // Step on while the next picture is due by `seconds`; the first picture shows from the start.
    while (s.FetchPending() && (!s.hasCurrent || s.TimeOf(s.pending) <= seconds + 1e-6)) {
        std::swap(s.current, s.pending);
        s.hasCurrent = true;
        s.hasPending = false;
        s.currentTime = s.TimeOf(s.current);
    }
    // Reached only if not one picture decoded; a time past the end keeps the last picture and
    // returns true.
    if (!s.hasCurrent) return false;
    const int w = s.current->width;
    const int h = s.current->height;
    // Reuses the scaler while size and format stay the same and replaces it otherwise, so the
    // result must be stored back. Both sizes are equal: only the pixel format changes.
    s.scaler = sws_getCachedContext(s.scaler, w, h, static_cast<AVPixelFormat>(s.current->format), w, h,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (s.scaler == nullptr) return false;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(s.scaler, s.current->data, s.current->linesize, 0, h, planes, strides);
    pixels.resize(static_cast<std::size_t>(w) * h);
    // Rows come from the top; textures count from the bottom.
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(h - 1 - y) * w],
                    &rgba[static_cast<std::size_t>(y) * w * 4], static_cast<std::size_t>(w) * 4);
    return true;
}

bool FfmpegDecoder::DecodeAudio(std::vector<float>& samples, int& channels, int& frequency) {
    // A separate track with its own position and decoder, closed by its destructor on every way
    // out.
    Track audio(state_->bytes, AVMEDIA_TYPE_AUDIO);
    if (audio.index < 0) return false;
    channels = audio.codec->ch_layout.nb_channels;
    frequency = audio.codec->sample_rate;
    if (channels < 1 || channels > 2 || frequency <= 0)
        throw std::runtime_error("its sound is neither mono nor stereo");
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    samples.clear();
    try {
        while (audio.Next(frame, packet)) {
            const auto format = static_cast<AVSampleFormat>(frame->format);
            const bool planar = av_sample_fmt_is_planar(format) != 0;
            for (int i = 0; i < frame->nb_samples; ++i)
                for (int c = 0; c < channels; ++c) {
                    // Planar formats keep each channel in its own plane, packed ones interleave
                    // them in plane 0. For sample 5 of the right channel in stereo, that is plane
                    // 1 at 5, or plane 0 at 5 * 2 + 1 = 11.
                    const int plane = planar ? c : 0;
                    const int at = planar ? i : i * channels + c;
                    float value = 0.0f;
                    // Mapping to the packed name lets one case serve both layouts of a sample
                    // type.
                    switch (av_get_packed_sample_fmt(format)) {
                    case AV_SAMPLE_FMT_FLT:
                        value = reinterpret_cast<const float*>(frame->extended_data[plane])[at];
                        break;
                    case AV_SAMPLE_FMT_S16:
                        value =
                            reinterpret_cast<const std::int16_t*>(frame->extended_data[plane])[at] / 32768.0f;
                        break;
                    case AV_SAMPLE_FMT_S32:
                        // Divided in double, as a float cannot hold all 32-bit values exactly; the
                        // range becomes -1 up to 1.
                        value = static_cast<float>(
                            reinterpret_cast<const std::int32_t*>(frame->extended_data[plane])[at] /
                            2147483648.0);
                        break;
                    default:
                        throw std::runtime_error("its sound has a sample format the engine does not read");
                    }
                    samples.push_back(value);
                }
            av_frame_unref(frame);
        }
    } catch (...) {
        av_frame_free(&frame);
        av_packet_free(&packet);
        throw;
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    // A track that gives no samples is reported like a missing one.
    return !samples.empty();
}

} // namespace engine::internal

// What the engine looks up when it loads the module; the only symbol the module shows.
extern "C" __attribute__((visibility("default"))) engine::internal::VideoDecoder*
gloamwick_open_video_decoder(const std::string& bytes) {
    // Ownership passes to the caller. The unmangled name must match kOpenVideoDecoderSymbol, by
    // which it is looked up.
    return new engine::internal::FfmpegDecoder(bytes);
}
