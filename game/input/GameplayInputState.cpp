#include "game/input/GameplayInputState.h"

#include "engine/math/Mathf.h"
#include "game/core/GameEvents.h"
#include "game/input/ControlsManager.h"

namespace gloamwick {

void GameplayInputState::Update(float) {
    ControlsManager& controls = *Owner;
    GameActions& actions = *controls.Actions;
    controls.MoveDirection = engine::Vector2::zero();
    if (controls.InputBlocked) return;

    controls.PollAction(actions.Command, ActionCode::Command);

    if (controls.IsMoveBeyondThreshold()) {
        controls.UpdateInputTypeFromMove();
        // Each axis rounded half to even, not normalised: a full diagonal gives (1, 1).
        const engine::Vector2 value = actions.Move->Value();
        controls.MoveDirection =
            engine::Vector2(engine::Mathf::Round(value.x), engine::Mathf::Round(value.y));
        GameEvents::RaiseMoveDirectionUpdated();
    }

    // The left trigger and the secondary action come first: while either is busy the primary action
    // is not looked at, so its presses and releases in that time go unreported.
    const ActionPoll leftTrigger = controls.PollAction(actions.LeftTrigger, ActionCode::LeftTrigger);
    const ActionPoll secondary = controls.PollAction(actions.Secondary, ActionCode::Secondary);
    if (leftTrigger == ActionPoll::Idle && secondary == ActionPoll::Idle)
        controls.PollAction(actions.Primary, ActionCode::Primary);

    controls.PollAction(actions.RightTrigger, ActionCode::RightTrigger);
    controls.PollAction(actions.Confirm, ActionCode::Confirm);
    controls.PollAction(actions.Back, ActionCode::Back);
}

} // namespace gloamwick
