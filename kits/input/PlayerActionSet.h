#pragma once
#include "kits/input/PlayerAction.h"
#include "kits/input/PlayerTwoAxisAction.h"

#include <memory>
#include <string>
#include <vector>

namespace inputkit {

class InputDevice;

// A set of actions the kit updates every frame, before the game's Update, from the active device and
// the keyboard. A set is attached to the kit from its construction until Destroy (or its
// destruction); a destroyed set is no longer updated and reads idle.
class PlayerActionSet {
  public:
    PlayerActionSet();
    virtual ~PlayerActionSet();
    PlayerActionSet(const PlayerActionSet&) = delete;
    PlayerActionSet& operator=(const PlayerActionSet&) = delete;

    // Action names are unique within a set; a second action of the same name throws
    // std::invalid_argument.
    PlayerAction* CreatePlayerAction(const std::string& name);
    PlayerTwoAxisAction* CreateTwoAxisPlayerAction(PlayerAction* negativeX, PlayerAction* positiveX,
                                                   PlayerAction* negativeY, PlayerAction* positiveY);

    const std::vector<std::shared_ptr<PlayerAction>>& Actions() const { return actions_; }
    const std::vector<std::shared_ptr<PlayerTwoAxisAction>>& TwoAxisActions() const {
        return twoAxisActions_;
    }

    // Every action forgets its state (PlayerAction::ClearInputState).
    void ClearInputState();
    // Detaches the set from the kit for good and leaves its actions idle.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // The kit's frame.
    void Update(const InputDevice* device);

  private:
    std::vector<std::shared_ptr<PlayerAction>> actions_;
    std::vector<std::shared_ptr<PlayerTwoAxisAction>> twoAxisActions_;
    bool destroyed_ = false;
};

} // namespace inputkit
