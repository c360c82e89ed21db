/*
 * Repeats a callback with a stored argument until its time has run out, one MoveNext call per run.
 */
#pragma once
#include "engine/Time.h"
#include "game/core/ScheduledRoutine.h"

#include <functional>
#include <utility>

namespace gloamwick {

// A TimedJob whose callbacks take one argument given when it is scheduled.
template <class T> class TimedJobWith final : public ScheduledRoutine {
  public:
    TimedJobWith(std::function<void(T)> step, T argument, std::function<void(T)> end, float duration)
        : Duration(duration), Argument(std::move(argument)), Step(std::move(step)), End(std::move(end)) {}

    float StartTime = 0.0f;
    float Duration = 0.0f;
    T Argument;
    std::function<void(T)> Step;
    std::function<void(T)> End;

    // The first run only notes the start time. With a Duration of 2 and a first run at 10, runs up
    // to 12 ask for another; one at 12.5 still calls Step, then End, and finishes.
    bool MoveNext() override {
        if (!started_) {
            started_ = true;
            StartTime = engine::Time::time();
        } else {
            Step(Argument);
        }
        if (engine::Time::time() <= StartTime + Duration) {
            current_ = 0.0f;
            return true;
        }
        if (End) End(Argument);
        return false;
    }
    float Current() const override { return current_; }

  private:
    float current_ = 0.0f;
    bool started_ = false;
};

} // namespace gloamwick
