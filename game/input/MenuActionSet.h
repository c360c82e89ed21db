#pragma once
#include "kits/input/PlayerActionSet.h"

namespace gloamwick {

// The action set of the menus: submit, cancel and four-way navigation, which MenuInputActions hands
// to the kit's UI input module.
class MenuActionSet : public inputkit::PlayerActionSet {
  public:
    MenuActionSet();

    inputkit::PlayerAction* Submit;
    inputkit::PlayerAction* Cancel;
    inputkit::PlayerAction* Left;
    inputkit::PlayerAction* Right;
    inputkit::PlayerAction* Up;
    inputkit::PlayerAction* Down;
    inputkit::PlayerTwoAxisAction* Move;
};

} // namespace gloamwick
