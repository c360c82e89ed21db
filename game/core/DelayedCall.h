#pragma once
#include "game/core/ScheduledRoutine.h"

#include <functional>

namespace gloamwick {

// Calls its callback once, Delay seconds of game time after its first step.
class DelayedCall final : public ScheduledRoutine {
  public:
    DelayedCall(std::function<void()> callback, float delay);

    float Delay = 0.0f;
    std::function<void()> Callback;

    bool MoveNext() override;
    float Current() const override { return current_; }

  private:
    float current_ = 0.0f;
    bool waiting_ = false;
};

} // namespace gloamwick
