#pragma once
#include "game/core/EventHandler.h"
#include "game/core/EventSlotBase.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace gloamwick {

template <class Handler> class EventSlot;

// One event of the hub: its subscriber list, or nothing while it has no subscriber.
//
// A raise reads the list once and calls exactly that list, in the order of adding, whatever its
// callbacks add or remove meanwhile (that changes the slot, from the next raise on). It takes no lock
// and allocates nothing. An exception from a callback ends the raise and reaches the raiser.
template <class Tag, class... Args> class EventSlot<EventHandler<Tag, Args...>> final : public EventSlotBase {
  public:
    using Handler = EventHandler<Tag, Args...>;

    EventSlot() = default;
    // The slot owns the list it holds; a raw pointer only because the slot swaps it atomically.
    ~EventSlot() override { std::unique_ptr<const List> owned(list_.exchange(nullptr)); }

    // Appends one subscription; the same one may be added several times and is then called as often.
    void Add(const Handler& handler) {
        if (!handler) return;
        Replace([&](const List* old, std::vector<Handler>& next) {
            CopyLive(old, next);
            next.push_back(handler);
            return true;
        });
    }

    // Removes the most recently added subscription equal to the handler; nothing when there is none.
    void Remove(const Handler& handler) {
        if (!handler) return;
        Replace([&](const List* old, std::vector<Handler>& next) {
            if (old == nullptr) return false;
            const Handler* entries = old->data();
            std::size_t found = old->count;
            for (std::size_t i = old->count; i-- > 0;) {
                if (entries[i] == handler) {
                    found = i;
                    break;
                }
            }
            if (found == old->count) return false;
            next.reserve(old->count - 1);
            for (std::size_t i = 0; i < old->count; ++i)
                if (i != found && entries[i].IsAlive()) next.push_back(entries[i]);
            return true;
        });
    }

    void Raise(Args... args) {
        const List* list = list_.load(std::memory_order_acquire);
        if (list == nullptr) return;
        const Handler* const end = list->data() + list->count;
        for (const Handler* handler = list->data(); handler != end; ++handler) {
            if (!handler->IsAlive()) {
                hasDead_.store(true, std::memory_order_relaxed);
                continue;
            }
            (*handler)(args...);
        }
    }

  private:
    // A few subscribers sit in the list itself, so that a raise reaches them without a further
    // pointer; longer lists keep them in one vector.
    struct List final : ListBase {
        static constexpr std::size_t Inline = 4;
        explicit List(std::vector<Handler>&& handlers) : count(handlers.size()) {
            if (count <= Inline)
                std::copy(handlers.begin(), handlers.end(), inlined.begin());
            else
                spilled = std::move(handlers);
        }
        const Handler* data() const { return count <= Inline ? inlined.data() : spilled.data(); }

        std::size_t count;
        std::array<Handler, Inline> inlined;
        std::vector<Handler> spilled;
    };

    static void CopyLive(const List* from, std::vector<Handler>& to) {
        if (from == nullptr) return;
        to.reserve(from->count + 1);
        for (std::size_t i = 0; i < from->count; ++i)
            if (from->data()[i].IsAlive()) to.push_back(from->data()[i]);
    }

    // Builds the next list from the current one and stores it; an empty result leaves the slot with
    // nothing. `build` returns false when nothing is to change. Only writers change the slot, and only
    // under the writers' lock, so the list read here is still the current one when the next is stored.
    template <class Build> void Replace(Build&& build) {
        std::lock_guard guard(WritersLock());
        const List* old = list_.load(std::memory_order_relaxed);
        std::vector<Handler> handlers;
        if (build(old, handlers)) StoreLocked(old, std::move(handlers));
    }

    // Publishes the next list to the raises and retires the one it replaces.
    void StoreLocked(const List* old, std::vector<Handler>&& handlers) {
        const List* next = handlers.empty() ? nullptr : new List(std::move(handlers));
        list_.store(next, std::memory_order_release);
        RetireLocked(std::unique_ptr<const ListBase>(old));
    }

    void DropDeadLocked() override {
        const List* old = list_.load(std::memory_order_relaxed);
        if (old == nullptr) return;
        std::vector<Handler> handlers;
        CopyLive(old, handlers);
        if (handlers.size() != old->count) StoreLocked(old, std::move(handlers));
    }

    void ClearLocked() override {
        const List* old = list_.exchange(nullptr, std::memory_order_acq_rel);
        RetireLocked(std::unique_ptr<const ListBase>(old));
    }

    std::atomic<const List*> list_{nullptr};
};

// The raise of one hub event, called like a function: GameEvents::RaisePixelsWiped(count). It takes
// the event's own argument types, so braces and conversions work as for a plain function.
template <class Handler> class EventRaise;
template <class Tag, class... Args> class EventRaise<EventHandler<Tag, Args...>> {
  public:
    constexpr explicit EventRaise(EventSlot<EventHandler<Tag, Args...>>* slot) : slot_(slot) {}
    void operator()(Args... args) const { slot_->Raise(args...); }

  private:
    EventSlot<EventHandler<Tag, Args...>>* slot_;
};

} // namespace gloamwick
