/*
 * Turns the one input a running conversation waits for into the Continue code. Update asks
 * DialogueStatus for that action anew every frame, so it may change in mid-conversation; without a
 * provider the primary action counts. Command and the input type are handled afterwards, whichever
 * action continues the lines.
 */
#include "game/input/DialogueInputState.h"

#include "game/core/GameEvents.h"
#include "game/input/ControlledPlayer.h"
#include "game/input/ControlsManager.h"
#include "game/input/DialogueStatus.h"

namespace gloamwick {

void DialogueInputState::Begin() {
    FsmState::Begin();
    // Update never writes the direction, so a value left over from play has to be cleared here or
    // it would stay set through the conversation.
    Owner->MoveDirection = engine::Vector2::zero();
}

void DialogueInputState::Update(float) {
    ControlsManager& controls = *Owner;
    GameActions& actions = *controls.Actions;
    switch (static_cast<GameAction>(DialogueStatus::ContinueAction())) {
    case GameAction::Left:
    case GameAction::Right:
    case GameAction::Up:
    case GameAction::Down:
        // Any move continues: the stick leaving its rest.
        if (actions.Move->State() && !actions.Move->LastState())
            GameEvents::RaiseActionPressed(ActionCode::Continue);
        break;
    case GameAction::Primary:
        controls.PollAction(actions.Primary, ActionCode::Continue);
        break;
    case GameAction::LeftTrigger:
        // A press gives two codes: Continue from PollAction, then the trigger's own.
        if (controls.PollAction(actions.LeftTrigger, ActionCode::Continue) == ActionPoll::Pressed)
            GameEvents::RaiseActionPressed(ActionCode::LeftTrigger);
        break;
    case GameAction::RightTrigger:
        if (controls.PollAction(actions.RightTrigger, ActionCode::Continue) == ActionPoll::Pressed) {
            // The player's animator learns that he moves before his actions hear the right trigger.
            ControlledPlayer* player = ControlledPlayer::Find();
            if (player == nullptr)
                throw engine::NullReferenceException(
                    "DialogueInputState: no player to continue the dialogue with");
            player->SetMovingFlag(true);
            GameEvents::RaiseActionPressed(ActionCode::RightTrigger);
        }
        break;
    // Secondary, Confirm and Back end here and continue nothing.
    default:
        break;
    }
    controls.PollAction(actions.Command, ActionCode::Command);
    controls.UpdateInputTypeFromMove();
}

} // namespace gloamwick
