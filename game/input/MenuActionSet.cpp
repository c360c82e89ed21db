/*
 * Creates the menu actions and combines the directions into Move, which must stay declared after
 * them because it takes their pointers.
 */
#include "game/input/MenuActionSet.h"

namespace gloamwick {

MenuActionSet::MenuActionSet()
    : Submit(CreatePlayerAction("Menu Submit")), Cancel(CreatePlayerAction("Menu Cancel")),
      Left(CreatePlayerAction("Menu Left")), Right(CreatePlayerAction("Menu Right")),
      Up(CreatePlayerAction("Menu Up")), Down(CreatePlayerAction("Menu Down")),
      Move(CreateTwoAxisPlayerAction(Left, Right, Down, Up)) {}

} // namespace gloamwick
