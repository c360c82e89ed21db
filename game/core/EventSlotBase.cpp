/*
 * Keeps a registry of the live event slots, guarded by one lock that the whole hub shares. A slot
 * enters it on construction and leaves on destruction; the end-of-frame and reset hooks walk it,
 * sweeping or emptying each slot in turn.
 */
#include "game/core/EventSlotBase.h"

#include "engine/Engine.h"

#include <algorithm>
#include <vector>

namespace gloamwick {
namespace {

std::mutex& Lock() {
    // Built on first use, so a slot constructed during static initialization in another source
    // file can already register.
    static std::mutex lock;
    return lock;
}

std::vector<EventSlotBase*>& Slots() {
    static std::vector<EventSlotBase*> slots;
    return slots;
}

} // namespace

EventSlotBase::EventSlotBase() {
    std::lock_guard guard(Lock());
    Slots().push_back(this);
}

EventSlotBase::~EventSlotBase() {
    std::lock_guard guard(Lock());
    std::erase(Slots(), this);
}

std::mutex& EventSlotBase::WritersLock() {
    return Lock();
}

void EventSlotBase::SweepAll() {
    std::lock_guard guard(Lock());
    for (EventSlotBase* slot : Slots()) {
        slot->SweepLocked();
        // The exchange reads and clears the mark in one step, so a slot is rebuilt only after a
        // raise has set it.
        if (slot->hasDead_.exchange(false, std::memory_order_relaxed)) slot->DropDeadLocked();
    }
}

void EventSlotBase::ClearAll() {
    std::lock_guard guard(Lock());
    for (EventSlotBase* slot : Slots()) {
        slot->hasDead_.store(false, std::memory_order_relaxed);
        slot->ClearLocked();
    }
}

int EventSlotBase::CountAll() {
    std::lock_guard guard(Lock());
    int count = 0;
    for (const EventSlotBase* slot : Slots())
        count += slot->CountLocked();
    return count;
}

namespace {
// The hub tidies itself at the end of every frame and starts empty after an engine reset.
[[maybe_unused]] const int sweepHook =
    engine::Engine::AddHook(engine::FramePhase::EndOfFrame, [] { EventSlotBase::SweepAll(); });
[[maybe_unused]] const int resetHook =
    engine::Engine::AddHook(engine::FramePhase::Reset, [] { EventSlotBase::ClearAll(); });
} // namespace

} // namespace gloamwick
