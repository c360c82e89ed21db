#pragma once
#include "engine/Coroutine.h"

namespace gloamwick {

// What the scene loader needs of the controls service, which lives above the core and implements this
// on the persistent object: switching the on-screen controls on or off.
class ITouchControls {
  public:
    virtual ~ITouchControls() = default;
    // A routine the caller starts on itself: at the end of the frame the controls go on or off; with
    // `restore` (or when switched on) the saved layout comes back once the player lets go.
    virtual engine::Coroutine SetTouchControlsEnabled(bool enable, bool restore) = 0;
};

} // namespace gloamwick
