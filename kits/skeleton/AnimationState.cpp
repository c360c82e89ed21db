/*
 * Runs animations on numbered tracks, each with one current entry and a queue of followers. Update
 * advances the clocks, raises the callbacks and starts queued entries; Apply then writes the
 * resulting poses to a skeleton without moving time. Handlers run in the middle of these methods
 * and may change any track, so the code fetches tracks again by index after a callback and checks
 * whether its entry is still current. Replaced entries move to `retired_` and are freed by the
 * next Update, which keeps raw pointers to them usable until then.
 */
#include "kits/skeleton/AnimationState.h"

#include "kits/skeleton/Animation.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonData.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace skeleton {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const Animation& AnimationState::Find(std::string_view name) const {
    const Animation* animation = data_->FindAnimation(name);
    if (animation == nullptr)
        throw std::invalid_argument("Animation not found: \"" + std::string(name) + "\" in skeleton \"" +
                                    data_->name() + "\"");
    return *animation;
}

AnimationState::Track& AnimationState::TrackAt(int index) {
    if (index < 0)
        throw std::out_of_range("AnimationState: track " + std::to_string(index) + " is not a track");
    // Growing the vector can move every Track, so a reference from an earlier call must not be
    // used after anything that may reach this line, callbacks included.
    if (index >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<std::size_t>(index) + 1);
    return tracks_[static_cast<std::size_t>(index)];
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)].current.get();
}

void AnimationState::EndCurrent(int trackIndex) {
    // An End handler may put another entry on the track; that one has to end as well.
    for (;;) {
        TrackEntry* current = TrackAt(trackIndex).current.get();
        if (current == nullptr || current->ended_) return;
        // Set before the callback: a handler that calls SetAnimation on this track comes back
        // through here, finds the entry already ended and goes on to replace it without a second
        // End.
        current->ended_ = true;
        End.Raise(*this, trackIndex);
    }
}

void AnimationState::Install(int trackIndex, std::unique_ptr<TrackEntry> entry) {
    Track& track = TrackAt(trackIndex);
    // The old entry is kept, not destroyed, because callers further up the stack may still be
    // using it.
    if (track.current) retired_.push_back(std::move(track.current));
    track.current = std::move(entry);
    Start.Raise(*this, trackIndex);
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    // Looked up first, so an unknown name throws before the track is touched or any handler runs.
    const Animation& animation = Find(animationName);
    TrackAt(trackIndex);
    EndCurrent(trackIndex);
    // Fetched after EndCurrent, since an End handler may have added tracks and moved the vector's
    // contents.
    Track& track = TrackAt(trackIndex);
    for (auto& queued : track.queue)
        retired_.push_back(std::move(queued));
    track.queue.clear();
    auto entry = std::make_unique<TrackEntry>(animation, trackIndex, loop);
    // Taken before the move. Even if a Start handler replaces the entry at once, the pointer stays
    // good, as the entry is then in `retired_`.
    TrackEntry* result = entry.get();
    Install(trackIndex, std::move(entry));
    return result;
}

TrackEntry* AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                         float delay) {
    const Animation& animation = Find(animationName);
    Track& track = TrackAt(trackIndex);
    if (!track.current) return SetAnimation(trackIndex, animationName, loop);
    const TrackEntry& last = track.queue.empty() ? *track.current : *track.queue.back();
    // A delay of zero or less is turned into one counted from the previous entry's start: after a
    // 2 second animation, 0 becomes 2 and -0.5 becomes 1.5. It can't drop below 0.
    if (delay <= 0.0f) delay = std::max(0.0f, last.Animation().Duration() + delay);
    auto entry = std::make_unique<TrackEntry>(animation, trackIndex, loop);
    entry->delay_ = delay;
    TrackEntry* result = entry.get();
    track.queue.push_back(std::move(entry));
    return result;
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return;
    EndCurrent(trackIndex);
    Track& track = TrackAt(trackIndex);
    for (auto& queued : track.queue)
        retired_.push_back(std::move(queued));
    track.queue.clear();
    if (track.current) retired_.push_back(std::move(track.current));
}

void AnimationState::ClearTracks() {
    // The size is read on each pass, so tracks added by an End handler are cleared too.
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        ClearTrack(i);
}

void AnimationState::Update(float delta) {
    // Entries replaced since the last update go now: pointers handed out stay good until then.
    retired_.clear();
    delta *= timeScale_;
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        UpdateTrack(i, delta);
}

void AnimationState::UpdateTrack(int trackIndex, float delta) {
    TrackEntry* entry = TrackAt(trackIndex).current.get();
    if (entry == nullptr) return;
    // Captures `entry` by reference, so it follows the reassignment in the queue loop below.
    // Comparing addresses works because a retired entry keeps its memory for now, so a new one
    // can't take the same address.
    auto replaced = [&] { return TrackAt(trackIndex).current.get() != entry; };
    const float before = entry->time_;
    entry->time_ += delta * entry->timeScale_;
    const float now = entry->time_;
    const Animation& animation = entry->Animation();
    const float duration = animation.Duration();

    // Callbacks for events and passes need time to move forwards; a zero or negative step raises
    // none of them.
    if (now > before) {
        for (const skeleton::Event& e : animation.events()) {
            if (!entry->loop_ || duration <= 0.0f) {
                // The range excludes `before` and includes `now`, so an event lying exactly on the
                // border of two updates fires once.
                if (e.time > before && e.time <= now) {
                    Event.Raise(*this, trackIndex, e);
                    if (replaced()) return;
                }
                continue;
            }
            // k counts passes, starting near the one `before` lies in. With an event at 0.2,
            // duration 1 and a step from 0.9 to 2.3, k = 0 gives 0.2, which is skipped as already
            // passed, then 1.2 and 2.2 fire, and 3.2 ends the loop.
            for (double k = std::max(0.0, std::floor(static_cast<double>(before - e.time) / duration));
                 e.time + k * duration <= now; k += 1.0) {
                const double at = e.time + k * duration;
                if (at <= before) continue;
                Event.Raise(*this, trackIndex, e);
                if (replaced()) return;
            }
        }
        if (entry->loop_ && duration > 0.0f) {
            // A long step may finish several passes, and each is reported: from 0.9 to 2.3 with
            // duration 1, Complete runs with 1 and then 2.
            const int passesBefore = static_cast<int>(std::floor(before / duration));
            const int passesNow = static_cast<int>(std::floor(now / duration));
            for (int pass = passesBefore + 1; pass <= passesNow; ++pass) {
                Complete.Raise(*this, trackIndex, pass);
                if (replaced()) return;
            }
        } else if (!entry->loop_ && !entry->ended_ && now >= duration &&
                   (before < duration || duration <= 0.0f)) {
            Complete.Raise(*this, trackIndex, 1);
            if (replaced()) return;
            // Played out: it ends, and stays current holding its last pose. What an End handler
            // puts on the track instead is that handler's to play.
            entry->ended_ = true;
            End.Raise(*this, trackIndex);
            if (replaced()) return;
        }
    }

    // Queued entries start when the current one has played for their delay.
    for (;;) {
        Track& track = TrackAt(trackIndex);
        if (track.queue.empty() || track.current.get() != entry || entry->time_ < track.queue.front()->delay_)
            return;
        // Taken off the queue before End runs, because a handler calling SetAnimation empties that
        // queue.
        std::unique_ptr<TrackEntry> next = std::move(track.queue.front());
        track.queue.pop_front();
        // The overshoot carries over, so timing doesn't drift with the frame rate: a current time
        // of 1.25 and a delay of 1 start the next entry at 0.25. The loop then looks at the entry
        // after it, which may be due as well.
        next->time_ = entry->time_ - next->delay_;
        EndCurrent(trackIndex);
        if (replaced()) {
            retired_.push_back(std::move(next)); // a handler chose something else
            return;
        }
        entry = next.get();
        Install(trackIndex, std::move(next));
        if (replaced()) return;
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        if (entry == nullptr) continue;
        const float duration = entry->Animation().Duration();
        float t = entry->Time();
        // An animation without length has a single pose, and fmod by zero would give NaN.
        if (duration <= 0.0f) {
            t = 0.0f;
        } else if (entry->Loop()) {
            t = std::fmod(t, duration);
            // fmod keeps the sign of the time, so -0.25 in a 1 second loop becomes 0.75.
            if (t < 0.0f) t += duration;
        } else {
            t = std::min(std::max(t, 0.0f), duration);
        }
        entry->Animation().Apply(skeleton, t);
    }
}

} // namespace skeleton
