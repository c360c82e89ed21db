/*
 * Carries work from any thread to the one that calls Drain. Post appends under a mutex, and Drain
 * takes the whole list in one swap and runs it unlocked.
 */
#include "engine/MainThreadQueue.h"

#include "engine/Debug.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queued;
std::atomic<int> queuedCount{0}; // lets the frame skip the lock when nothing came back
} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    queued.push_back(std::move(work));
    queuedCount.store(static_cast<int>(queued.size()), std::memory_order_release);
}

int MainThreadQueue::Drain() {
    if (queuedCount.load(std::memory_order_acquire) == 0) return 0;
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap, so running work can call Post without deadlocking on the
        // mutex.
        std::lock_guard lock(queueMutex);
        batch.swap(queued);
        queuedCount.store(0, std::memory_order_release);
    }
    for (auto& work : batch) {
        // A throwing item is logged and still counted, and the rest of the batch runs.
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
