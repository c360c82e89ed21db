#pragma once
#include "kits/skeleton/Event.h"
#include "kits/skeleton/TrackCallbacks.h"
#include "kits/skeleton/TrackEntry.h"

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace skeleton {

class Skeleton;
class SkeletonData;

// Plays animations of one skeleton's data on tracks (higher tracks are applied over lower ones).
// Its callbacks run synchronously, inside the call that causes them:
//  - Start: an entry became current (inside SetAnimation, or in Update when a queued one starts);
//  - End: an entry stops being current or, not looping, has played to its end. It runs while the
//    entry is still the track's current one: inside the SetAnimation that replaces it (before the
//    new entry is current) or in Update after its Complete. It runs once per entry: an entry that
//    ended at its end and is replaced later gets no second End;
//  - Event: an animation event was passed;
//  - Complete: an entry finished a pass (each loop of a looping one, with the count of passes).
class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& Data() const { return *data_; }

    // An animation name the data does not have throws std::invalid_argument naming it.
    TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    // Queues an animation after the track's last one: it starts `delay` seconds after that one
    // started; a delay of 0 or less counts from that one's end. On an empty track it plays now.
    TrackEntry* AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
    // The entry playing on the track, or nullptr. It stays valid until it is replaced or cleared.
    TrackEntry* GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Advances every track by `delta` seconds times the time scales, calling back as it goes.
    void Update(float delta);
    // Puts the skeleton's slots into the tracks' current poses, track 0 first.
    void Apply(Skeleton& skeleton) const;

    TrackCallbacks<AnimationState&, int> Start;
    TrackCallbacks<AnimationState&, int> End;
    TrackCallbacks<AnimationState&, int, const skeleton::Event&> Event;
    TrackCallbacks<AnimationState&, int, int> Complete; // the count of passes so far

  private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
    };
    const skeleton::Animation& Find(std::string_view name) const;
    Track& TrackAt(int index);
    // Ends whatever is current on the track (also an entry a handler put there meanwhile).
    void EndCurrent(int trackIndex);
    void Install(int trackIndex, std::unique_ptr<TrackEntry> entry);
    void UpdateTrack(int trackIndex, float delta);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    // Entries replaced during a call, kept until it returns so handlers never see freed ones.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    int depth_ = 0;
    float timeScale_ = 1.0f;
};

} // namespace skeleton
