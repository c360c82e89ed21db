/*
 * Mixes the engine's voices into stereo float buffers. Submit replaces the voice list with the
 * engine's latest, carrying over the position and gain of voices that go on; Mix reads the clips
 * from those positions, resampling to the device's rate, and moves them on. Both hold the mutex
 * while they touch the list.
 */
#include "engine/audio/sdl/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frames of the clip it has, for a position that may lie anywhere.
double Wrap(double position, double length) {
    // fmod keeps the sign of the position, so a negative one is lifted by a length: -10 in a clip
    // of 100 gives 90.
    position = std::fmod(position, length);
    return position < 0.0 ? position + length : position;
}

} // namespace

std::size_t SoftwareMixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}

void SoftwareMixer::Submit(const AudioMixState& mix) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Voice> next;
    next.reserve(mix.voices.size());
    for (const AudioMixState::Voice& wanted : mix.voices) {
        // An empty clip would make the fmod by its length meaningless and leave Mix no sample to
        // read.
        if (!wanted.clip || wanted.clip->samples() == 0) continue;
        const double enginePosition = static_cast<double>(wanted.time) * wanted.clip->frequency();
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
            return v.wanted.source == wanted.source && v.wanted.playCount == wanted.playCount &&
                   v.wanted.clip == wanted.clip;
        });
        Voice voice;
        if (it == voices_.end()) {
            voice.position = enginePosition;
            voice.gain = wanted.volume; // a new sound starts at its level
        } else {
            voice = *it;
            const double length = wanted.clip->samples();
            double drift = std::fabs(voice.position - enginePosition);
            // In a loop the shorter way round counts: positions 100 and 47900 in a clip of 48000
            // are 200 apart, not 47800.
            if (wanted.loop) drift = std::min(drift, length - std::fmod(drift, length));
            if (drift > kResyncSeconds * wanted.clip->frequency()) voice.position = enginePosition;
        }
        // The gain is left at its old value, from which Mix ramps to the new volume.
        voice.wanted = wanted;
        next.push_back(std::move(voice));
    }
    voices_ = std::move(next);
}

void SoftwareMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& voice : voices_) {
        const AudioMixState::Voice& w = voice.wanted;
        const AudioClip& clip = *w.clip;
        const float target = std::clamp(w.volume, 0.0f, 1.0f);
        if (w.paused) continue; // holds its place and its level
        const double length = clip.samples();
        // Clip frames per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz device steps by
        // 0.5. A negative pitch steps backwards.
        const double step = static_cast<double>(w.pitch) * clip.frequency() / rate_;
        const std::vector<float>& data = clip.data();
        const int channels = clip.channels();
        const float from = voice.gain;
        for (int i = 0; i < frames; ++i) {
            double p = voice.position;
            if (w.loop) {
                p = Wrap(p, length);
            } else if (p < 0.0 || p >= length) {
                break; // played out; the engine stops the source itself
            }
            const auto i0 = static_cast<std::size_t>(p);
            const double t = p - static_cast<double>(i0);
            std::size_t i1 = i0 + 1;
            // The last frame blends into the first one when looping, otherwise into itself, so the
            // read stays inside the clip.
            if (i1 >= static_cast<std::size_t>(length)) i1 = w.loop ? 0 : i0;
            // With i + 1 the ramp reaches the target exactly on the last frame.
            const float g = from + (target - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
            for (int c = 0; c < 2; ++c) {
                // A mono clip gives channel 0 to both sides.
                const std::size_t ch = static_cast<std::size_t>(std::min(c, channels - 1));
                const float a = data[i0 * static_cast<std::size_t>(channels) + ch];
                const float b = data[i1 * static_cast<std::size_t>(channels) + ch];
                out[i * 2 + c] += (a + (b - a) * static_cast<float>(t)) * g;
            }
            voice.position = p + step;
        }
        voice.gain = target;
    }
    // Clamped only after all voices are summed, as several together can pass 1.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace engine
