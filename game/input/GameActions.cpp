/*
 * Creates the named actions of play and joins the four directions into Move. Members are
 * initialised in the header's declaration order, so the directions must stay declared before Move,
 * which takes their pointers.
 */
#include "game/input/GameActions.h"

namespace gloamwick {

GameActions::GameActions()
    : Left(CreatePlayerAction("Move Left")), Up(CreatePlayerAction("Move Up")),
      Right(CreatePlayerAction("Move Right")), Down(CreatePlayerAction("Move Down")),
      Move(CreateTwoAxisPlayerAction(Left, Right, Down, Up)), Primary(CreatePlayerAction("Primary")),
      RightTrigger(CreatePlayerAction("Right Trigger")), Secondary(CreatePlayerAction("Secondary")),
      LeftTrigger(CreatePlayerAction("Left Trigger")), Command(CreatePlayerAction("Command")),
      Confirm(CreatePlayerAction("Confirm")), Back(CreatePlayerAction("Back")) {}

} // namespace gloamwick
