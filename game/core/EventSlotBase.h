#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace gloamwick {

// What every event slot of the hub shares: the writers' lock and the end-of-frame sweep.
//
// A raise reads its slot's list once and calls it without any lock, so a list that a raise may still
// be walking must outlive the raise. Adding and removing therefore never change a published list:
// they change an unpublished next one, which a raise publishes, keeping the list it replaces. The
// replaced lists are freed at the end of the frame and on an engine reset: raises run on the main
// thread, inside the frame, so none is running then.
class EventSlotBase {
  public:
    EventSlotBase(const EventSlotBase&) = delete;
    EventSlotBase& operator=(const EventSlotBase&) = delete;

    // Drops the subscriptions of destroyed targets and frees the replaced lists. The hub runs it at the
    // end of every frame; never call it from inside a raise.
    static void SweepAll();
    // Empties every slot; an engine reset is a new run of the game.
    static void ClearAll();
    // The live subscriptions of every slot together, as the next raises would call them (the soak
    // watches that the hub does not grow).
    static int CountAll();

  protected:
    EventSlotBase();
    virtual ~EventSlotBase();

    // All are called with the writers' lock held and no raise running.
    virtual void DropDeadLocked() = 0;
    virtual void SweepLocked() = 0;
    virtual void ClearLocked() = 0;
    virtual int CountLocked() const = 0;

    static std::mutex& WritersLock();

    // Set by a raise that met a destroyed target; the sweep then rebuilds the slot without it.
    std::atomic<bool> hasDead_{false};
};

} // namespace gloamwick
