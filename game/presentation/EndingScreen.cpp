/*
 * Ends the story's last screen by leaving the way the level end panel does.
 */
#include "game/presentation/EndingScreen.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "game/presentation/LevelEndPanel.h"

namespace gloamwick {

void EndingScreen::GoOn() {
    LevelEndPanel::Leave();
}

GLOAMWICK_CLASS(EndingScreen, InterstitialScreen) {}

} // namespace gloamwick
