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
//
// Adding and removing change an unpublished next list, which the next raise takes over as its own: a
// burst of subscriptions between two raises copies the list once, not once per subscription. The
// lists a raise has replaced stay until the end of the frame, when no raise can be walking them.
template <class Tag, class... Args> class EventSlot<EventHandler<Tag, Args...>> final : public EventSlotBase {
  public:
    using Handler = EventHandler<Tag, Args...>;

    EventSlot() = default;
    // The slot owns both lists; raw pointers only because raises and writers swap them atomically.
    ~EventSlot() override {
        std::unique_ptr<List> published(published_.exchange(nullptr));
        std::unique_ptr<List> next(next_.exchange(nullptr));
    }

    // Appends one subscription; the same one may be added several times and is then called as often.
    void Add(const Handler& handler) {
        if (!handler) return;
        Change([&](std::vector<Handler>& handlers) {
            handlers.push_back(handler);
            return true;
        });
    }

    // Removes the most recently added subscription equal to the handler; nothing when there is none.
    void Remove(const Handler& handler) {
        if (!handler) return;
        Change([&](std::vector<Handler>& handlers) {
            for (std::size_t i = handlers.size(); i-- > 0;) {
                if (handlers[i] == handler) {
                    handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
            }
            return false;
        });
    }

    void Raise(Args... args) {
        // Changes made since the last raise: this raise publishes them. A writer holding the next
        // list right now has not finished its change, which then counts from the next raise on.
        if (next_.load(std::memory_order_relaxed) != nullptr)
            if (List* next = next_.exchange(nullptr, std::memory_order_acq_rel)) Publish(next);
        const List* list = published_.load(std::memory_order_acquire);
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
    // pointer; longer lists are read from the handlers' vector.
    struct List final {
        static constexpr std::size_t Inline = 4;
        std::vector<Handler> handlers; // what writers change while the list is unpublished
        std::size_t count = 0;         // as sealed for raises
        std::array<Handler, Inline> inlined;
        std::unique_ptr<List> replaced; // the list this one replaced, kept until the frame ends

        // Makes the list readable by raises as it now is; allocates nothing.
        void Seal() {
            count = handlers.size();
            if (count <= Inline) std::copy(handlers.begin(), handlers.end(), inlined.begin());
        }
        const Handler* data() const { return count <= Inline ? inlined.data() : handlers.data(); }
    };

    // Called only on the main thread, by a raise: the replaced list may still be walked by an outer
    // raise of the same event, so the new one keeps it until the end of the frame.
    void Publish(List* next) {
        next->Seal();
        next->replaced.reset(published_.load(std::memory_order_relaxed));
        published_.store(next, std::memory_order_release);
    }

    // Changes the next list, made from the live handlers of the latest list when there is none yet.
    // `change` returns false when nothing changed. The latest list is the last one a writer stored:
    // the next list itself, or the one a raise took from it (published now or about to be), so a
    // raise publishing meanwhile loses nothing. Writers take turns on the lock.
    template <class Edit> void Change(Edit&& change) {
        std::lock_guard guard(WritersLock());
        std::unique_ptr<List> next(next_.exchange(nullptr, std::memory_order_acq_rel));
        if (!next) {
            next = std::make_unique<List>();
            if (latest_ != nullptr) {
                next->handlers.reserve(latest_->handlers.size() + 1);
                for (const Handler& handler : latest_->handlers)
                    if (handler.IsAlive()) next->handlers.push_back(handler);
            }
            if (!change(next->handlers)) return; // nothing to publish
        } else {
            change(next->handlers);
        }
        latest_ = next.get();
        next_.store(next.release(), std::memory_order_release);
    }

    // At the end of the frame, with no raise running: the replaced lists go and dead handlers leave
    // the lists in place.
    void DropDeadLocked() override {
        auto drop = [](List* list) {
            if (list == nullptr) return;
            std::erase_if(list->handlers, [](const Handler& h) { return !h.IsAlive(); });
        };
        if (List* published = published_.load(std::memory_order_relaxed)) {
            drop(published);
            published->Seal();
        }
        if (List* next = next_.load(std::memory_order_relaxed)) drop(next);
    }

    void SweepLocked() override {
        if (List* published = published_.load(std::memory_order_relaxed)) published->replaced.reset();
    }

    void ClearLocked() override {
        std::unique_ptr<List> published(published_.exchange(nullptr, std::memory_order_acq_rel));
        std::unique_ptr<List> next(next_.exchange(nullptr, std::memory_order_acq_rel));
        latest_ = nullptr;
    }

    int CountLocked() const override {
        if (latest_ == nullptr) return 0;
        return static_cast<int>(std::count_if(latest_->handlers.begin(), latest_->handlers.end(),
                                              [](const Handler& h) { return h.IsAlive(); }));
    }

    std::atomic<List*> published_{nullptr};
    std::atomic<List*> next_{nullptr};
    List* latest_ = nullptr; // read and written under the writers' lock only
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
