#pragma once
#include <functional>

namespace engine {

// Delivery of the social platforms' answers on a later frame, on the main thread, in the update phase
// (after the scripts' Update). Answers still waiting when the engine resets are dropped with the world
// they were meant for.
class SocialCallbacks {
  public:
    // Runs `call` `frames` frames from now (at least 1: the next frame). An exception it throws is
    // logged and the other answers still run.
    static void Later(int frames, std::function<void()> call);
    static int Pending();
};

} // namespace engine
