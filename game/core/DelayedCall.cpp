/*
 * The first MoveNext sets the due time from game time; the second runs the callback and ends the
 * routine.
 */
#include "game/core/DelayedCall.h"

#include "engine/Time.h"

namespace gloamwick {

DelayedCall::DelayedCall(std::function<void()> callback, float delay)
    : Delay(delay), Callback(std::move(callback)) {}

bool DelayedCall::MoveNext() {
    if (!waiting_) {
        waiting_ = true;
        current_ = engine::Time::time() + Delay;
        return true;
    }
    Callback();
    return false;
}

} // namespace gloamwick
