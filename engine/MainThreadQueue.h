#pragma once
#include <functional>

namespace engine {

// Work finished on another thread (an HTTP reply, a path search) comes back to the game through this
// queue. Post is safe from any thread; the engine runs what was posted on the main thread, once per
// frame, just before the update phase, in the order it was posted.
class MainThreadQueue {
  public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far; work posted while it runs waits for the next call.
    // Returns how many items ran.
    static int Drain();
    static int Pending();
};

} // namespace engine
