// What the game mode's settings change at once in a level's gameplay objects. The mode writes the
// settings at each level start and calls this; components built later read ModeSettings themselves
// (docs/game-modes.md).
#include "engine/Object.h"
#include "game/core/ModeSettings.h"
#include "game/gameplay/player/CameraTransition.h"

namespace gloamwick {

namespace {

void ApplyModeToLevel(const ModeSettings& settings) {
    // The player's camera view ignores its button in the modes that block it.
    if (settings.CameraActionBlocked) {
        if (CameraTransition* view = engine::Object::FindObjectOfType<CameraTransition>())
            view->SetBlocked(true);
    }
}

[[maybe_unused]] const bool installed = [] {
    ModeSettings::ApplyToLevel = ApplyModeToLevel;
    return true;
}();

} // namespace

} // namespace gloamwick
