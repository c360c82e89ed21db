/*
 * Holds postponed answers in one queue until their frame comes. Later() stamps each with a due
 * frame and, on first use, hooks RunDue() into the engine's update phase; RunDue() moves the due
 * ones out and calls them in the order they were queued.
 */
#include "engine/social/SocialCallbacks.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {
namespace {

struct Waiting {
    int dueFrame;
    std::function<void()> call;
};

std::vector<Waiting>& Queue() {
    static std::vector<Waiting> queue;
    return queue;
}

void RunDue() {
    auto& queue = Queue();
    if (queue.empty()) return;
    // Take the due answers out first: an answer may ask for another one.
    const int now = Time::frameCount();
    std::vector<Waiting> due;
    // Answers not yet due go to the front, and both parts keep their order: at frame 5, due frames
    // 5, 6, 5 leave the 6 queued and move both 5s out.
    auto split = std::stable_partition(queue.begin(), queue.end(),
                                       [now](const Waiting& w) { return w.dueFrame > now; });
    std::move(split, queue.end(), std::back_inserter(due));
    queue.erase(split, queue.end());
    for (auto& w : due) {
        try {
            w.call();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void EnsureHooks() {
    static const bool hooked = [] {
        Engine::AddHook(FramePhase::Update, RunDue);
        Engine::AddHook(FramePhase::Reset, [] { Queue().clear(); });
        return true;
    }();
    (void)hooked;
}

} // namespace

void SocialCallbacks::Later(int frames, std::function<void()> call) {
    EnsureHooks();
    // The floor of 1 covers zero and negative counts: asked at frame 10, a count of 0 is due at
    // frame 11.
    Queue().push_back({Time::frameCount() + std::max(frames, 1), std::move(call)});
}

int SocialCallbacks::Pending() {
    return static_cast<int>(Queue().size());
}

} // namespace engine
