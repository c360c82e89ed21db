#pragma once
#include "kits/input/PlayerActionSet.h"

namespace gloamwick {

// The action set of play. The controls manager builds it at every start and adds the default
// bindings; nothing is saved. Move is made of the four move actions.
class GameActions : public inputkit::PlayerActionSet {
  public:
    GameActions();

    inputkit::PlayerAction* Left;
    inputkit::PlayerAction* Up;
    inputkit::PlayerAction* Right;
    inputkit::PlayerAction* Down;
    inputkit::PlayerTwoAxisAction* Move;
    inputkit::PlayerAction* Primary;
    inputkit::PlayerAction* RightTrigger;
    inputkit::PlayerAction* Secondary;
    inputkit::PlayerAction* LeftTrigger;
    inputkit::PlayerAction* Command;
    inputkit::PlayerAction* Confirm;
    inputkit::PlayerAction* Back;
};

} // namespace gloamwick
