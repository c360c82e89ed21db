#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLRequest.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLResponse.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace gloamwick::farrowgate::native {

// The URL-loading queue: one worker thread that runs transfers (and other slow work such as picture
// decoding) one after the other. Completions of data tasks come back to the main thread through the
// engine's main-thread queue, so the game sees them on its next frame and never on the worker.
class URLSession {
  public:
    static URLSession& sharedSession();

    URLSession();
    ~URLSession();
    URLSession(const URLSession&) = delete;
    URLSession& operator=(const URLSession&) = delete;

    void dataTask(URLRequest request, std::function<void(URLResponse)> completion);
    // Runs `work` on the worker thread, in order with the transfers.
    void enqueue(std::function<void()> work);

    // Waits until nothing is queued or running; false when the wait ran out first.
    bool waitUntilIdle(std::chrono::milliseconds limit);
    // For work on the worker that wants to stop early when the session is closing.
    const std::atomic<bool>& closing() const { return closing_; }

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    std::atomic<bool> closing_{false};
    std::thread worker_;
};

} // namespace gloamwick::farrowgate::native
