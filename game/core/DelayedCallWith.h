/*
 * A two-step routine: the first MoveNext stores the due time that Current reports, the second
 * hands the kept argument to the callback and finishes.
 */
#pragma once
#include "engine/Time.h"
#include "game/core/ScheduledRoutine.h"

#include <functional>
#include <utility>

namespace gloamwick {

// A DelayedCall whose callback takes one argument given when it is scheduled.
template <class T> class DelayedCallWith final : public ScheduledRoutine {
  public:
    DelayedCallWith(T argument, std::function<void(T)> callback, float delay)
        : Delay(delay), Argument(std::move(argument)), Callback(std::move(callback)) {}

    float Delay = 0.0f;
    T Argument;
    std::function<void(T)> Callback;

    bool MoveNext() override {
        if (!waiting_) {
            waiting_ = true;
            // The second step does not check the clock, so the caller must wait until this time:
            // 12.5 for a Delay of 2.5 started at 10.
            current_ = engine::Time::time() + Delay;
            return true;
        }
        Callback(Argument);
        return false;
    }
    float Current() const override { return current_; }

  private:
    float current_ = 0.0f;
    bool waiting_ = false;
};

} // namespace gloamwick
