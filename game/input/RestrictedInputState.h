#pragma once
#include "game/core/FsmState.h"

namespace gloamwick {

class ControlsManager;

// After the player was caught or the level completed: only the command action (the pause) is
// reported, and only once the state has lasted kCommandDelay.
class RestrictedInputState final : public FsmState<ControlsManager> {
  public:
    static constexpr float kCommandDelay = 0.2f;
    void Update(float dt) override;
};

} // namespace gloamwick
