#pragma once

namespace skeleton {

class Animation;

// An animation playing (or queued) on a track of an animation state.
class TrackEntry {
  public:
    TrackEntry(const skeleton::Animation& animation, int trackIndex, bool loop)
        : animation_(&animation), trackIndex_(trackIndex), loop_(loop) {}

    const skeleton::Animation& Animation() const { return *animation_; }
    int TrackIndex() const { return trackIndex_; }
    // Seconds the entry has played (growing past the duration as it loops or holds its end).
    float Time() const { return time_; }
    void SetTime(float time) { time_ = time; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Queued entries: seconds after the previous entry started at which this one starts.
    float Delay() const { return delay_; }
    // A non-looping entry that has played to its end (it stays current, holding its last pose).
    bool IsComplete() const { return ended_; }

  private:
    friend class AnimationState;
    const skeleton::Animation* animation_;
    int trackIndex_;
    bool loop_;
    float time_ = 0.0f;
    float timeScale_ = 1.0f;
    float delay_ = 0.0f;
    bool ended_ = false; // End has been called for it; it is never called twice
};

} // namespace skeleton
