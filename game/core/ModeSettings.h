#pragma once
#include <functional>

namespace gloamwick {

// What the game mode in force changes in a level, beyond its clock, timer and result. The mode
// component writes it afresh at every level start (everything off outside the modes that use it);
// the level's own components read it, so they need not know the mode classes, and a component that
// starts after the mode's level start still finds the change. docs/game-modes.md lists who reads what.
struct ModeSettings {
    // Every mode but story: the level's dialogue watcher is switched off.
    bool DialoguesOff = false;
    // Modes 3, 4, 9 and 10: the guards' light cones are switched off, with the one further component.
    bool HideGuardCones = false;
    // Modes 9 and 10: the cones are looked for under the first guard's grandparent, not its root.
    bool ConesUnderGrandparent = false;
    // Modes 7 to 10: the player's camera-view action ignores its button.
    bool CameraActionBlocked = false;
    // Modes 11 and 12: every guard gets the largest float setting and loses one reaction.
    bool TuneGuards = false;
    // Mode 11 only: the guard's value is also reset to 0.
    bool ResetGuardValue = false;
    // Mode 12: the cut reaction is the guard's night one; mode 11: its day one.
    bool CutNightReaction = false;
    // Modes 13, 14 and 16: the level's goal is the delivery of the current target.
    bool DeliveryGoal = false;
    // Mode 17: every object with the layer-reset component goes to layer 0.
    bool ResetLayers = false;
    // Mode 18: the vortex effect follows the player; mode 19: the picture is greyscale.
    bool Vortex = false;
    bool Greyscale = false;
    // Mode 20: the two toggled layers flip in the tagged camera and join the camera view's layers, and
    // the player's interaction sensor clears and deactivates on loss.
    bool ToggleViewLayers = false;

    // The settings of the current level.
    static ModeSettings& Current() {
        static ModeSettings current;
        return current;
    }
    // Called by the mode after it wrote the settings at a level start: the gameplay installs here what
    // it applies at once to the level's objects (see docs/game-modes.md). Empty without the gameplay.
    static inline std::function<void(const ModeSettings&)> ApplyToLevel;
};

} // namespace gloamwick
