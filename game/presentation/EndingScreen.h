#pragma once
#include "game/presentation/InterstitialScreen.h"

namespace gloamwick {

// The ending's own control, in the scene after the last level: the player reads how the story
// ends and goes back to the menus when ready.
class EndingScreen : public InterstitialScreen {
  protected:
    // Back to the menus, saving first as the level end's way to the menus does.
    void GoOn() override;
};

} // namespace gloamwick
