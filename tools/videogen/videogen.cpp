// videogen: encodes the game's video clips from frames and sounds it draws itself, into
// content/video/. Same recipes, same bytes: the encoders run single-threaded in bit-exact mode and
// the container carries no time stamps of the run. Usage: gloamwick_videogen <content folder>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One clip of the opening: a backdrop, a lantern-light disc drifting across, a marker block in
// the top-left corner (its colour is what the decode test reads back), and a soft tone.
struct Recipe {
    // Joined to the content folder given on the command line. The name without its extension also
    // becomes the clip's title tag, so renaming a clip changes its bytes.
    const char* path;
    std::uint8_t backdrop[3];
    std::uint8_t disc[3];
    std::uint8_t marker[3];
    float toneHz;
};

constexpr Recipe kRecipes[] = {
    {"video/Intro01.webm", {24, 20, 40}, {250, 200, 90}, {200, 40, 40}, 220.0f},
    {"video/Intro02.webm", {16, 36, 30}, {170, 230, 200}, {40, 200, 60}, 277.0f},
    {"video/Intro03.webm", {40, 24, 16}, {240, 150, 80}, {40, 80, 210}, 330.0f},
};

// Width and height must stay even, because FillYuv makes one chroma sample from each 2x2 block of
// pixels: 160x96 gives 80x48.
constexpr int kWidth = 160;
constexpr int kHeight = 96;
constexpr int kFps = 12;
constexpr int kFrames = 24; // two seconds
constexpr int kSampleRate = 48000;
constexpr int kMarkerWidth = 40;
constexpr int kMarkerHeight = 24;

// Turns a negative FFmpeg result into an exception that names the step. Zero and positive results
// pass, since some calls return a positive value on success.
void Check(int result, const char* what) {
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        throw std::runtime_error(std::string(what) + ": " + text);
    }
}

// RGB of pixel (x, y) of frame `index`, y from the top.
void Pixel(const Recipe& r, int index, int x, int y, std::uint8_t out[3]) {
    if (x < kMarkerWidth && y < kMarkerHeight) {
        std::copy(r.marker, r.marker + 3, out);
        return;
    }
    // Runs from 0 on the first frame to exactly 1 on the last, so kFrames must be at least 2. The
    // disc's centre goes from x 30 to 130 and rises from y 60 to about 48 halfway, then sinks
    // back.
    const float t = static_cast<float>(index) / (kFrames - 1);
    const float cx = 30.0f + t * 100.0f;
    const float cy = 60.0f - 12.0f * std::sin(t * 3.14159265f);
    const float d = std::hypot(x - cx, y - cy);
    // Full light at the centre, none from 22 pixels outwards. At 11 pixels it is 0.5, which blends
    // a backdrop value of 24 and a disc value of 250 into 137.
    const float light = std::clamp(1.0f - d / 22.0f, 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(std::lround(r.backdrop[c] + (r.disc[c] - r.backdrop[c]) * light));
}

void FillYuv(const Recipe& r, int index, AVFrame* frame) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t rgb[3];
            Pixel(r, index, x, y, rgb);
            // BT.601 limited range, in whole numbers so every machine agrees.
            const int luma = (66 * rgb[0] + 129 * rgb[1] + 25 * rgb[2] + 128) / 256 + 16;
            // Rows are linesize bytes apart, which may be more than the width because of padding,
            // so the index must not use kWidth.
            frame->data[0][y * frame->linesize[0] + x] = static_cast<std::uint8_t>(luma);
        }
    // Chroma has half the resolution both ways. Each sample comes from the mean RGB of its 2x2
    // block; the marker's even size keeps its edges from cutting through a block.
    for (int y = 0; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth / 2; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    std::uint8_t rgb[3];
                    Pixel(r, index, 2 * x + dx, 2 * y + dy, rgb);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += rgb[c];
                }
            const int R = sum[0] / 4, G = sum[1] / 4, B = sum[2] / 4;
            // Division truncates towards zero. The marker {200, 40, 40} gives u = -5952 / 256 +
            // 128 = 105 and v = 18048 / 256 + 128 = 198.
            const int u = (-38 * R - 74 * G + 112 * B + 128) / 256 + 128;
            const int v = (112 * R - 94 * G - 18 * B + 128) / 256 + 128;
            frame->data[1][y * frame->linesize[1] + x] = static_cast<std::uint8_t>(std::clamp(u, 0, 255));
            frame->data[2][y * frame->linesize[2] + x] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
        }
}

// Owns the container and both encoders, and frees them also when Check throws halfway through
// Encode. The streams belong to the container and go with it. Pass it by reference: a copy would
// free the same contexts twice.
struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    ~Output() {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format != nullptr) {
            if (format->pb != nullptr) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

// Sends one frame and writes every packet the encoder has ready, which may be none or several, as
// encoders can hold frames back. A null frame ends the input and brings out what is left; the
// codec takes no more frames after that.
void Drain(Output& out, AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    Check(avcodec_send_frame(codec, frame), "send frame");
    AVPacket* packet = av_packet_alloc();
    while (true) {
        const int got = avcodec_receive_packet(codec, packet);
        // Both codes are negative but normal: the encoder wants more input, or it is fully
        // flushed. They must be tested before Check, which would throw on them.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) break;
        Check(got, "receive packet");
        // The encoder counts in its own time base and the container in the stream's, which writing
        // the header may have changed. With a stream in milliseconds, picture 6 at 1/12 s becomes
        // 500.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank, so the loop can reuse it.
        Check(av_interleaved_write_frame(out.format, packet), "write packet");
    }
    av_packet_free(&packet);
}

void Encode(const Recipe& r, const std::filesystem::path& file) {
    Output out;
    Check(avformat_alloc_output_context2(&out.format, nullptr, "webm", file.string().c_str()), "container");
    out.format->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* vp8 = avcodec_find_encoder_by_name("libvpx");
    if (vp8 == nullptr) throw std::runtime_error("no VP8 encoder in this libavcodec");
    out.video = avcodec_alloc_context3(vp8);
    out.video->width = kWidth;
    out.video->height = kHeight;
    out.video->pix_fmt = AV_PIX_FMT_YUV420P;
    out.video->time_base = AVRational{1, kFps};
    out.video->framerate = AVRational{kFps, 1};
    out.video->gop_size = kFrames;
    out.video->bit_rate = 200000;
    out.video->thread_count = 1;
    out.video->flags |= AV_CODEC_FLAG_BITEXACT;
    // Such containers keep the codec's setup data in their own header. The flag must be set before
    // the encoder opens, and the parameters copied afterwards, when that data exists.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(out.video->priv_data, "deadline", "good", 0);
    av_opt_set_int(out.video->priv_data, "cpu-used", 0, 0);
    Check(avcodec_open2(out.video, vp8, nullptr), "open VP8");
    out.videoStream = avformat_new_stream(out.format, nullptr);
    out.videoStream->time_base = out.video->time_base;
    Check(avcodec_parameters_from_context(out.videoStream->codecpar, out.video), "video parameters");

    const AVCodec* opus = avcodec_find_encoder_by_name("libopus");
    if (opus == nullptr) throw std::runtime_error("no Opus encoder in this libavcodec");
    out.audio = avcodec_alloc_context3(opus);
    out.audio->sample_rate = kSampleRate;
    out.audio->sample_fmt = AV_SAMPLE_FMT_FLT;
    av_channel_layout_default(&out.audio->ch_layout, 1);
    out.audio->bit_rate = 24000;
    out.audio->time_base = AVRational{1, kSampleRate};
    out.audio->thread_count = 1;
    out.audio->flags |= AV_CODEC_FLAG_BITEXACT;
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(out.audio, opus, nullptr), "open Opus");
    out.audioStream = avformat_new_stream(out.format, nullptr);
    out.audioStream->time_base = out.audio->time_base;
    Check(avcodec_parameters_from_context(out.audioStream->codecpar, out.audio), "audio parameters");

    av_dict_set(&out.format->metadata, "title", file.stem().string().c_str(), 0);
    Check(avio_open(&out.format->pb, file.string().c_str(), AVIO_FLAG_WRITE), "open file");
    Check(avformat_write_header(out.format, nullptr), "header");

    AVFrame* picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = kWidth;
    picture->height = kHeight;
    Check(av_frame_get_buffer(picture, 0), "picture buffer");
    AVFrame* sound = av_frame_alloc();
    sound->format = AV_SAMPLE_FMT_FLT;
    // The encoder sets its frame size on opening, so this can't move above avcodec_open2. Format,
    // sample count and layout must be set before av_frame_get_buffer, which sizes the buffer from
    // them.
    sound->nb_samples = out.audio->frame_size;
    sound->sample_rate = kSampleRate;
    av_channel_layout_default(&sound->ch_layout, 1);
    Check(av_frame_get_buffer(sound, 0), "sound buffer");

    const int totalSamples = kSampleRate * kFrames / kFps;
    int sample = 0;
    for (int index = 0; index < kFrames; ++index) {
        // The encoder may still hold a reference to the last picture's buffer; this gives the
        // frame a buffer of its own before it is redrawn.
        Check(av_frame_make_writable(picture), "picture writable");
        FillYuv(r, index, picture);
        picture->pts = index;
        Drain(out, out.video, out.videoStream, picture);
        // The sound up to the end of this picture, in the encoder's frame size.
        const int until = kSampleRate * (index + 1) / kFps;
        // Keeps sound and picture close together in the file. With 960-sample frames, picture 0
        // reaches 4000 and sends four, up to 3840; the 160 samples left over wait for the next
        // picture.
        while (sample + sound->nb_samples <= until) {
            Check(av_frame_make_writable(sound), "sound writable");
            auto* data = reinterpret_cast<float*>(sound->data[0]);
            for (int i = 0; i < sound->nb_samples; ++i) {
                const int n = sample + i;
                const float t = static_cast<float>(n) / kSampleRate;
                // Fades in and out over 0.2 s, or 9600 samples, so the tone doesn't click. Sample
                // 4800 and sample 91200 of 96000 both get 0.5.
                const float edge = std::min({1.0f, t / 0.2f, (totalSamples - n) / (0.2f * kSampleRate)});
                data[i] = 0.25f * std::max(edge, 0.0f) * std::sin(2.0f * 3.14159265f * r.toneHz * t);
            }
            sound->pts = sample;
            Drain(out, out.audio, out.audioStream, sound);
            sample += sound->nb_samples;
        }
    }
    // Both encoders must be flushed before the trailer, or the packets they still hold would be
    // missing from the clip.
    Drain(out, out.video, out.videoStream, nullptr);
    Drain(out, out.audio, out.audioStream, nullptr);
    Check(av_write_trailer(out.format), "trailer");
    av_frame_free(&picture);
    av_frame_free(&sound);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <content folder>\n", argv[0]);
        return 2;
    }
    av_log_set_level(AV_LOG_ERROR);
    try {
        // The first failure ends the run with 1; clips finished before it stay on disk. A path is
        // printed only once its clip is complete.
        for (const Recipe& r : kRecipes) {
            const std::filesystem::path file = std::filesystem::path(argv[1]) / r.path;
            std::filesystem::create_directories(file.parent_path());
            Encode(r, file);
            std::printf("%s\n", file.string().c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "videogen: %s\n", e.what());
        return 1;
    }
    return 0;
}
