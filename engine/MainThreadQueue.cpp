#include "engine/MainThreadQueue.h"

#include "engine/Debug.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queued;
} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    queued.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        batch.swap(queued);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    return static_cast<int>(batch.size());
}

int MainThreadQueue::Pending() {
    std::lock_guard lock(queueMutex);
    return static_cast<int>(queued.size());
}

} // namespace engine
