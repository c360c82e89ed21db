#pragma once
#include <typeindex>
#include <typeinfo>

namespace gloamwick {

// A routine of the Scheduler: a resumable step function. After each step Current() is the game time
// (Time::time) at which it wants its next step; 0 or any time already passed means the next run of its
// list, NaN means it is done. Before its first step Current() is 0.
class ScheduledRoutine {
  public:
    virtual ~ScheduledRoutine() = default;

    // One step; false when the routine has finished.
    virtual bool MoveNext() = 0;
    virtual float Current() const = 0;

    // What kind of routine this is: Scheduler::Remove stops the first scheduled routine of the same
    // kind. By default the routine's class.
    virtual std::type_index Kind() const { return typeid(*this); }
};

} // namespace gloamwick
