/*
 * Turns recorded frame changes into timed movement of views. Begin opens a recording, Record adds
 * tracks to the innermost one, and Commit closes it and adds the result to the running list, so
 * Record and Commit need a preceding Begin. Each Advance then writes an interpolated frame into
 * the presentation_ of every tracked view still alive, and clears it at the end.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/ViewAnimator.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace gloamwick::farrowgate::native {
namespace {

struct Track {
    std::weak_ptr<UIView> view;
    // Only compared as an address, never dereferenced; the view itself is reached through the weak
    // pointer, which does not keep it alive.
    const UIView* identity = nullptr;
    Rect from;
    Rect to;
};

struct Animation {
    double duration = 0;
    double elapsed = 0;
    std::vector<Track> tracks;
    std::function<void(bool)> completion;
};

// A stack, so a Begin inside an open recording collects its own tracks and leaves the outer ones
// untouched.
std::vector<std::vector<Track>>& Recording() {
    static std::vector<std::vector<Track>> stack;
    return stack;
}

std::vector<Animation>& Animations() {
    static std::vector<Animation> running;
    return running;
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

Rect Between(const Rect& from, const Rect& to, double t) {
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.width, to.width, t),
            Lerp(from.height, to.height, t)};
}

} // namespace

bool ViewAnimator::IsRecording() {
    return !Recording().empty();
}

void ViewAnimator::Begin() {
    Recording().emplace_back();
}

void ViewAnimator::Record(UIView& view, Rect from, Rect to) {
    auto& tracks = Recording().back();
    for (auto& track : tracks) {
        if (track.identity == &view) {
            // A second change to the same view keeps the first start frame: 0 to 10 and then 10 to
            // 30 animates as 0 to 30.
            track.to = to;
            return;
        }
    }
    std::weak_ptr<UIView> weak = view.weak_from_this();
    if (weak.expired()) return; // not in a hierarchy of shared views: nothing can be animated
    tracks.push_back({std::move(weak), &view, from, to});
}

void ViewAnimator::Commit(double duration, std::function<void(bool finished)> completion) {
    Animation animation;
    animation.duration = std::max(0.0, duration);
    animation.tracks = std::move(Recording().back());
    animation.completion = std::move(completion);
    Recording().pop_back();
    for (auto& track : animation.tracks) {
        // A newer animation of the same view takes over from where the view stands now.
        for (auto& other : Animations()) {
            // Only the track goes: the older animation stays in the list, even with no tracks
            // left, and still runs its completion once its duration is over.
            std::erase_if(other.tracks, [&](const Track& t) { return t.identity == track.identity; });
        }
        if (auto view = track.view.lock()) view->presentation_ = track.from;
    }
    Animations().push_back(std::move(animation));
}

void ViewAnimator::Forget(UIView& view) {
    for (auto& animation : Animations()) {
        std::erase_if(animation.tracks, [&](const Track& t) { return t.identity == &view; });
    }
    view.presentation_.reset();
}

void ViewAnimator::Advance(double seconds) {
    std::vector<std::function<void(bool)>> finished;
    auto& running = Animations();
    for (auto it = running.begin(); it != running.end();) {
        it->elapsed += std::max(0.0, seconds);
        // A zero duration counts as finished, which also avoids dividing by zero; its completion
        // thus runs in the next Advance, not in Commit.
        const double progress = it->duration <= 0 ? 1.0 : std::min(1.0, it->elapsed / it->duration);
        // Smoothstep, slow at both ends: a progress of 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5
        // stays 0.5.
        const double eased = progress * progress * (3.0 - 2.0 * progress);
        for (auto& track : it->tracks) {
            auto view = track.view.lock();
            if (!view) continue;
            if (progress >= 1.0) {
                view->presentation_.reset();
            } else {
                view->presentation_ = Between(track.from, track.to, eased);
            }
        }
        if (progress >= 1.0) {
            finished.push_back(std::move(it->completion));
            it = running.erase(it);
        } else {
            ++it;
        }
    }
    // Completions may start new animations or take views away; they run once the list is settled.
    for (auto& completion : finished) {
        if (completion) completion(true);
    }
}

int ViewAnimator::Running() {
    return static_cast<int>(Animations().size());
}

void ViewAnimator::Reset() {
    for (auto& animation : Animations()) {
        for (auto& track : animation.tracks) {
            if (auto view = track.view.lock()) view->presentation_.reset();
        }
    }
    Animations().clear();
    Recording().clear();
}

} // namespace gloamwick::farrowgate::native
