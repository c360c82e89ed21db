/*
 * Tracks where each source stands in its clip, without producing sound. Sources register with
 * AudioSystem for their whole lifetime. Play and PlayDelayed start one, Advance moves it by real
 * time through delay and clip, and Stop puts it back to the beginning. Pausing is a flag beside
 * the state, so a delay can be held as well as a playing clip.
 */
#include "engine/audio/AudioSource.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

GLOAMWICK_CLASS(AudioSource, Behaviour) {}

namespace {
float ClampPitch(float pitch) {
    // std::clamp passes NaN through, so a non-finite pitch becomes normal speed and, below, a
    // non-finite volume becomes silence.
    return std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
}
float ClampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}
} // namespace

AudioSource::AudioSource() {
    AudioSystem::RegisterSource(this);
}

AudioSource::~AudioSource() {
    AudioSystem::UnregisterSource(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Position and delay belong to the old clip. Setting the same clip again returns above and
    // leaves playback running.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = ClampPitch(pitch);
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->length()));
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip_) return; // nothing to play: the source stays as it is, silent
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    paused_ = false;
    if (std::isfinite(delay) && delay > 0.0f) {
        state_ = State::Delayed;
        delayLeft_ = delay;
        time_ = 0.0;
        return;
    }
    BeginClip();
}

void AudioSource::BeginClip() {
    state_ = State::Playing;
    delayLeft_ = 0.0;
    // Negative pitch plays backwards, so it starts from the end.
    time_ = pitch_ < 0.0f ? static_cast<double>(clip_->length()) : 0.0;
    // The new count marks a fresh start for the back end; a loop wrapping round does not change
    // it.
    ++playCount_;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    paused_ = false;
    time_ = 0.0;
    delayLeft_ = 0.0;
}

void AudioSource::Pause() {
    if (state_ != State::Stopped) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(float realDelta) {
    if (state_ == State::Stopped || paused_) return;
    if (!clip_) {
        Stop();
        return;
    }
    double delta = std::max(static_cast<double>(realDelta), 0.0);
    if (state_ == State::Delayed) {
        delayLeft_ -= delta;
        if (delayLeft_ > 0.0) return;
        // With 0.05 seconds of delay left and a frame of 0.08, the clip advances by 0.03. This
        // must be taken before BeginClip clears delayLeft_.
        delta = -delayLeft_; // the part of the frame after the delay ran out already plays
        BeginClip();
    }
    const double length = clip_->length();
    time_ += delta * static_cast<double>(pitch_);
    if (loop_) {
        // fmod keeps the sign: in a 2 second clip 2.5 wraps to 0.5, while -0.5 stays negative and
        // needs the length added to reach 1.5.
        time_ = std::fmod(time_, length);
        if (time_ < 0.0) time_ += length;
        return;
    }
    // The end depends on direction; at pitch 0 the position stands still, and the source does not
    // finish by itself.
    if (pitch_ >= 0.0f ? time_ >= length : time_ <= 0.0) Stop();
}

void AudioSource::VisitFields(FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("clip", clip_);
    visitor.Field("outputAudioMixerGroup", group_);
    visitor.Field("mute", mute_);
    visitor.Field("playOnAwake", playOnAwake_);
    visitor.Field("loop", loop_);
    // Read through the clamps, so that content cannot put a source out of range.
    float volume = volume_;
    visitor.Field("volume", volume);
    volume_ = ClampVolume(volume);
    float pitch = pitch_;
    visitor.Field("pitch", pitch);
    pitch_ = ClampPitch(pitch);
}

} // namespace engine
