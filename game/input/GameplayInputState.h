#pragma once
#include "game/core/FsmState.h"

namespace gloamwick {

class ControlsManager;

// Normal play: every action is polled and reported, and the move stick sets the move direction.
class GameplayInputState final : public FsmState<ControlsManager> {
  public:
    void Update(float dt) override;
};

} // namespace gloamwick
