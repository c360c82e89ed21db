#include "engine/Coroutine.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/internal/World.h"

#include <algorithm>

namespace engine {

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    // A coroutine that was never started is dropped without running.
    if (handle_) handle_.destroy();
}

bool Coroutine::await_suspend(Handle waiting) {
    detail::CoroutineState* parent = waiting.promise().state;
    MonoBehaviour* owner = parent != nullptr ? parent->ownerRef.get() : nullptr;
    if (owner == nullptr) return false;
    CoroutineHandle child = World::StartCoroutine(*owner, std::move(*this));
    detail::CoroutineState* childState = World::FindCoroutine(child.id());
    if (childState == nullptr || childState->finished) return false; // ended at once: go on
    parent->wait = WaitKind::Nested;
    parent->waitingOn = child.id();
    childState->waiters.push_back(parent->id);
    return true;
}

bool CoroutineHandle::isRunning() const {
    detail::CoroutineState* state = World::FindCoroutine(id_);
    return state != nullptr && !state->finished;
}

bool CoroutineHandle::await_suspend(Coroutine::Handle waiting) {
    detail::CoroutineState* target = World::FindCoroutine(id_);
    detail::CoroutineState* self = waiting.promise().state;
    if (target == nullptr || target->finished || self == nullptr) return false;
    self->wait = WaitKind::Nested;
    self->waitingOn = id_;
    target->waiters.push_back(self->id);
    return true;
}

void detail::SetWait(Coroutine::Handle handle, WaitKind kind, double seconds,
                     std::function<bool()> predicate) {
    CoroutineState* state = handle.promise().state;
    if (state == nullptr) return;
    state->wait = kind;
    state->suspendFrame = Time::frameCount();
    state->suspendFixedStep = World::fixedStepCount();
    state->predicate = std::move(predicate);
    switch (kind) {
    case WaitKind::Seconds:
        state->until = Time::timeExact() + seconds;
        break;
    case WaitKind::SecondsRealtime:
        state->until = Time::realtimeExact() + seconds;
        break;
    default:
        state->until = 0.0;
        break;
    }
}

namespace {

struct CoroutineStore {
    std::vector<std::unique_ptr<detail::CoroutineState>> all;
    std::uint64_t nextId = 1;
    int depth = 0; // resumes in progress; the store is compacted only when none are
};

CoroutineStore& Store() {
    static CoroutineStore store;
    return store;
}

void Finish(detail::CoroutineState& state);

// Runs the coroutine up to its next wait (or its end).
void Resume(detail::CoroutineState& state) {
    if (state.finished || !state.handle) return;
    state.wait = WaitKind::None;
    state.running = true;
    ++Store().depth;
    state.handle.resume();
    --Store().depth;
    state.running = false;
    if (state.finished) {
        // Stopped while it ran: its frame goes now that it has suspended.
        if (state.handle) {
            state.handle.destroy();
            state.handle = {};
        }
        return;
    }
    if (state.handle.done()) {
        if (std::exception_ptr error = state.handle.promise().error) {
            MonoBehaviour* owner = state.ownerRef.get();
            Debug::LogException(error,
                                owner != nullptr ? std::string_view(owner->name()) : std::string_view());
        }
        Finish(state);
    }
}

void Finish(detail::CoroutineState& state) {
    if (state.finished) return;
    state.finished = true;
    if (state.handle && !state.running) {
        state.handle.destroy();
        state.handle = {};
    }
    // Whoever waited for this one goes on at once.
    std::vector<std::uint64_t> waiters;
    waiters.swap(state.waiters);
    for (std::uint64_t id : waiters) {
        detail::CoroutineState* waiter = World::FindCoroutine(id);
        if (waiter != nullptr && !waiter->finished && waiter->wait == WaitKind::Nested &&
            waiter->waitingOn == state.id) {
            waiter->waitingOn = 0;
            Resume(*waiter);
        }
    }
}

void Compact() {
    CoroutineStore& s = Store();
    if (s.depth > 0) return;
    std::erase_if(
        s.all, [](const std::unique_ptr<detail::CoroutineState>& c) { return c->finished && !c->running; });
}

bool IsDue(const detail::CoroutineState& c, WaitKind phase) {
    if (c.finished || c.running) return false;
    if (c.ownerRef.get() == nullptr) return false;
    if (phase == WaitKind::EndOfFrame) return c.wait == WaitKind::EndOfFrame;
    if (phase == WaitKind::FixedUpdate)
        return c.wait == WaitKind::FixedUpdate && c.suspendFixedStep < World::fixedStepCount();
    // The update pass: never in the frame the wait began.
    if (c.suspendFrame >= Time::frameCount()) return false;
    switch (c.wait) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::Seconds:
        return Time::timeExact() >= c.until;
    case WaitKind::SecondsRealtime:
        return Time::realtimeExact() >= c.until;
    case WaitKind::Predicate:
        return !c.predicate || c.predicate();
    default:
        return false;
    }
}

} // namespace

CoroutineHandle World::StartCoroutine(MonoBehaviour& owner, Coroutine coroutine) {
    if (!coroutine.valid()) return {};
    if (!owner.gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + owner.name() +
                        "' is inactive!");
        return {};
    }
    CoroutineStore& s = Store();
    auto state = std::make_unique<detail::CoroutineState>();
    state->handle = coroutine.Release();
    state->id = s.nextId++;
    state->owner = &owner;
    state->ownerRef = &owner;
    state->handle.promise().state = state.get();
    detail::CoroutineState& ref = *state;
    s.all.push_back(std::move(state));
    const std::uint64_t id = ref.id;
    // The owner's list forgets the ended ones whenever it has doubled since it last did.
    std::vector<std::uint64_t>& mine = owner.coroutineIds_;
    if (mine.size() >= owner.pruneCoroutineIdsAt_) {
        std::erase_if(mine, [](std::uint64_t old) {
            const detail::CoroutineState* c = FindCoroutine(old);
            return c == nullptr || c->finished;
        });
        owner.pruneCoroutineIdsAt_ = std::max<std::size_t>(8, 2 * mine.size());
    }
    mine.push_back(id);
    // Runs at once, inside the call, up to its first wait.
    Guard(&owner, [&] { Resume(ref); });
    return CoroutineHandle(id);
}

detail::CoroutineState* World::FindCoroutine(std::uint64_t id) {
    if (id == 0) return nullptr;
    // The store is in the order of starting, which is the order of the ids.
    auto& all = Store().all;
    const auto found = std::lower_bound(all.begin(), all.end(), id,
                                        [](const auto& c, std::uint64_t wanted) { return c->id < wanted; });
    return found != all.end() && (*found)->id == id ? found->get() : nullptr;
}

void World::StopCoroutine(MonoBehaviour& owner, std::uint64_t id) {
    detail::CoroutineState* state = FindCoroutine(id);
    if (state == nullptr || state->owner != &owner || state->ownerRef.get() != &owner) return;
    Finish(*state);
}

void World::StopCoroutinesOf(const MonoBehaviour& owner) {
    if (owner.coroutineIds_.empty()) return;
    // Its own list, in the order of starting: those started while these stop are left running.
    std::vector<std::uint64_t> ids;
    ids.swap(const_cast<MonoBehaviour&>(owner).coroutineIds_);
    for (std::uint64_t id : ids)
        if (detail::CoroutineState* state = FindCoroutine(id);
            state != nullptr && !state->finished && state->owner == &owner) {
            // Those waiting on a stopped one are stopped with it only if they are the owner's too.
            state->waiters.clear();
            Finish(*state);
        }
}

void World::ResumeCoroutines(WaitKind phase) {
    CoroutineStore& s = Store();
    // Index loop: coroutines started during the pass are appended and checked too (they began
    // waiting in this frame, so the update pass leaves them for the next one).
    for (std::size_t i = 0; i < s.all.size(); ++i) {
        detail::CoroutineState* c = s.all[i].get();
        if (!IsDue(*c, phase)) continue;
        MonoBehaviour* owner = c->ownerRef.get();
        Guard(owner, [&] { Resume(*c); });
    }
    // Coroutines whose owner is gone end quietly.
    for (auto& c : s.all)
        if (!c->finished && !c->running && c->ownerRef.get() == nullptr) Finish(*c);
    Compact();
}

void World::AfterFixedStep() {
    ResumeCoroutines(WaitKind::FixedUpdate);
}

// MonoBehaviour's coroutine calls.

CoroutineHandle MonoBehaviour::StartCoroutine(Coroutine coroutine) {
    return World::StartCoroutine(*this, std::move(coroutine));
}

void MonoBehaviour::StopCoroutine(const CoroutineHandle& handle) {
    World::StopCoroutine(*this, handle.id());
}

void MonoBehaviour::StopAllCoroutines() {
    World::StopCoroutinesOf(*this);
}

namespace detail {
void ResetCoroutines() {
    CoroutineStore& s = Store();
    for (auto& c : s.all)
        if (c->handle && !c->running) {
            c->handle.destroy();
            c->handle = {};
        }
    s.all.clear();
}
} // namespace detail

} // namespace engine
