#pragma once
#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

#include <cstdint>
#include <memory>

namespace engine {

// Plays a clip on a game object. Its playback is kept on the engine clock: once playing, `time`
// moves with the real frame time times the pitch, so a non-looping source stops by itself when its
// clip's length has passed, in a headless run exactly as on the desktop. Time scale does not slow
// sound (pausing the game must not stop its music).
//
// A paused source still counts as playing (isPlaying is true until it is stopped or runs out): it
// holds its place and its position and goes on where it was on UnPause. The game's sound pool relies
// on that: it hands a pool slot only to an emitter whose source is not playing, and a paused effect
// must not lose its slot (and with it its resume) while the game is paused.
class AudioSource : public Behaviour {
  public:
    // Wake before the game's scripts, so that a script's Awake already finds a play-on-awake source
    // started (and may stop it).
    static constexpr int ExecutionOrder = -1000;

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the source: its position means nothing in the new clip.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // 0..1 (values outside are clamped).
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // -3..3; the speed at which the clip plays (negative plays it backwards).
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Whether the source plays its clip each time it is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    // A muted source goes on playing, silently.
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { group_ = std::move(group); }

    // Playing, waiting for a delayed start, or paused.
    bool isPlaying() const { return state_ != State::Stopped; }
    // The playback position in seconds.
    float time() const { return static_cast<float>(time_); }
    // Moves the playback position (clamped to the clip).
    void SetTime(float seconds);

    // Starts the clip from its beginning (its end with a negative pitch); a playing source starts
    // again. Without a clip, or on a disabled source, nothing plays.
    void Play();
    // Play after `delay` seconds (at once for 0 or less). The source counts as playing meanwhile.
    void PlayDelayed(float delay);
    void Stop();
    // Holds a playing source where it is; nothing on a stopped one.
    void Pause();
    void UnPause();

    bool isPaused() const { return paused_; }
    // True once the clip really sounds (after the delay of PlayDelayed).
    bool isAudible() const { return state_ == State::Playing; }
    // Goes up on every real start of the clip, so a back end knows to start its voice again.
    std::uint32_t playCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

    // Moves playback on by `realDelta` seconds; run by the audio system once per frame.
    void Advance(float realDelta);

  private:
    enum class State { Stopped, Delayed, Playing };
    void BeginClip();

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;

    State state_ = State::Stopped;
    bool paused_ = false;
    double time_ = 0.0;
    double delayLeft_ = 0.0;
    std::uint32_t playCount_ = 0;
};

} // namespace engine
