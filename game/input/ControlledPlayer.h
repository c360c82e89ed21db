#pragma once

namespace gloamwick {

// The player as the controls and the on-screen HUD reach it: the player's controller provides it (on
// the player object). The controls use it to continue a dialogue with the right trigger and for the
// invisibility shortcut; the HUD to choose its buttons while the player hides or carries something.
class ControlledPlayer {
  public:
    virtual ~ControlledPlayer() = default;
    // Whether the player hides in a hiding spot.
    virtual bool IsPlayerHidden() const = 0;
    // Whether the player carries an object.
    virtual bool IsPlayerCarrying() const = 0;
    virtual bool IsInvisible() const = 0;
    virtual void SetInvisible(bool invisible) = 0;
    // The moving flag of the player's animator, stored without playing an animation.
    virtual void SetMovingFlag(bool moving) = 0;

    // The player among the loaded scenes, or nullptr.
    static ControlledPlayer* Find();
};

} // namespace gloamwick
