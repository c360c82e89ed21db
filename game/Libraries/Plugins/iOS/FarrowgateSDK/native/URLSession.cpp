/*
 * Performs requests one at a time, in order, on a single worker thread and posts each completion
 * to the main thread. dataTask wraps the request as work, enqueue queues it and run takes it out;
 * mutex_ guards the queue and the busy mark. Once closing_ is set, new work is refused and results
 * are dropped.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLSession.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/HttpTransfer.h"

#include "engine/MainThreadQueue.h"

#include <memory>

namespace gloamwick::farrowgate::native {

URLSession& URLSession::sharedSession() {
    static URLSession session;
    return session;
}

// The thread may enter run at once, so worker_ must be initialised after the members run uses.
URLSession::URLSession() : worker_([this] { run(); }) {}

URLSession::~URLSession() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        // Requests still waiting are dropped and their completions never run.
        queue_.clear();
    }
    wake_.notify_all();
    // Waits for the work in progress, which uses this session.
    if (worker_.joinable()) worker_.join();
}

void URLSession::dataTask(URLRequest request, std::function<void(URLResponse)> completion) {
    enqueue([this, request = std::move(request), completion = std::move(completion)]() mutable {
        URLResponse response = HttpTransfer::perform(request, closing_);
        if (closing_) return;
        // std::function needs a copyable callable; the response travels in a shared box.
        auto box = std::make_shared<URLResponse>(std::move(response));
        engine::MainThreadQueue::Post([completion = std::move(completion), box] {
            if (completion) completion(std::move(*box));
        });
    });
}

void URLSession::enqueue(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (closing_) return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

bool URLSession::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // Idle means the worker has finished; completions posted to the main thread may still be
    // waiting there.
    return idle_.wait_for(lock, limit, [this] { return queue_.empty() && !busy_; });
}

void URLSession::run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            if (closing_) break;
            work = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so waitUntilIdle cannot mistake work just taken
            // for an idle queue.
            busy_ = true;
        }
        try {
            work();
        } catch (...) {
            // Work that fails must not take the queue down with it.
        }
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
    idle_.notify_all();
}

} // namespace gloamwick::farrowgate::native
