/*
 * Keeps the input type following the move action from the first frame, while Command waits until
 * TimeInState reaches 0.2.
 */
#include "game/input/RestrictedInputState.h"

#include "game/core/StateMachine.h"
#include "game/input/ControlsManager.h"

namespace gloamwick {

void RestrictedInputState::Update(float) {
    Owner->UpdateInputTypeFromMove();
    if (Machine->TimeInState >= kCommandDelay)
        Owner->PollAction(Owner->Actions->Command, ActionCode::Command);
}

} // namespace gloamwick
