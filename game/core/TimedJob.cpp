#include "game/core/TimedJob.h"

#include "engine/Time.h"

namespace gloamwick {

TimedJob::TimedJob(std::function<void()> step, std::function<void()> end, float duration)
    : Duration(duration), Step(std::move(step)), End(std::move(end)) {}

bool TimedJob::MoveNext() {
    if (!started_) {
        started_ = true;
        StartTime = engine::Time::time();
    } else {
        Step();
    }
    if (engine::Time::time() <= StartTime + Duration) {
        current_ = 0.0f; // due again at the next run of the list
        return true;
    }
    if (End) End();
    return false;
}

} // namespace gloamwick
