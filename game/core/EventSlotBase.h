#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace gloamwick {

// What every event slot of the hub shares: the writers' lock and the retired subscriber lists.
//
// A raise reads its slot's list once and calls it without any lock, so a list that a raise may still
// be walking must outlive the raise. Adding and removing therefore never change or free a list: they
// build a new one, swap it in, and retire the old one. Retired lists are freed at the end of the frame
// and on an engine reset: raises run on the main thread, inside the frame, so none is running then.
class EventSlotBase {
  public:
    EventSlotBase(const EventSlotBase&) = delete;
    EventSlotBase& operator=(const EventSlotBase&) = delete;

    // Drops the subscriptions of destroyed targets and frees the retired lists. The hub runs it at the
    // end of every frame; never call it from inside a raise.
    static void SweepAll();
    // Empties every slot; an engine reset is a new run of the game.
    static void ClearAll();

  protected:
    // A subscriber list as the slot holds it: immutable once stored.
    struct ListBase {
        virtual ~ListBase() = default;
    };

    EventSlotBase();
    virtual ~EventSlotBase();

    // Both are called with the writers' lock held.
    virtual void DropDeadLocked() = 0;
    virtual void ClearLocked() = 0;

    static std::mutex& WritersLock();
    // Keeps a replaced list until no raise can be reading it. Call with the writers' lock held.
    static void RetireLocked(std::unique_ptr<const ListBase> list);

    // Set by a raise that met a destroyed target; the sweep then rebuilds the slot without it.
    std::atomic<bool> hasDead_{false};

  private:
    static std::vector<std::unique_ptr<const ListBase>>& Retired();
};

} // namespace gloamwick
