#pragma once
#include "game/core/ScheduledRoutine.h"

#include <functional>

namespace gloamwick {

// Runs its step callback on every run of its list from the second on, until the first run later than
// Duration seconds after its first; then its end callback, if any, and it finishes. While game time
// stands still it never ends.
class TimedJob final : public ScheduledRoutine {
  public:
    TimedJob(std::function<void()> step, std::function<void()> end, float duration);

    float StartTime = 0.0f;
    float Duration = 0.0f;
    std::function<void()> Step;
    std::function<void()> End;

    bool MoveNext() override;
    float Current() const override { return current_; }

  private:
    float current_ = 0.0f;
    bool started_ = false;
};

} // namespace gloamwick
