#pragma once
#include "engine/input/InputSnapshot.h"

namespace engine {

// Where the engine reads device state from. Once per frame, at the start of the input phase
// (FramePhase::Input), the engine asks the back end for the state of the frame that is running
// (Time::frameCount()); the engine's key queries and the input kit both read what it reports.
// Back ends: the null one (nothing is ever pressed), the scripted one of the tests and the headless
// runner, and the desktop one on the window's keyboard, controllers and mouse.
class InputBackend {
  public:
    virtual ~InputBackend() = default;
    // Fills `state` (handed over empty) with what is held in this frame.
    virtual void Poll(InputSnapshot& state) = 0;
};

} // namespace engine
