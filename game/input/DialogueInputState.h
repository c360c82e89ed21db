#pragma once
#include "game/core/FsmState.h"

namespace gloamwick {

class ControlsManager;

// While a conversation runs: the player stands still, and only the input the conversation waits for
// (its continue action) is reported, as the Continue code, beside the command action.
class DialogueInputState final : public FsmState<ControlsManager> {
  public:
    void Begin() override;
    void Update(float dt) override;
};

} // namespace gloamwick
