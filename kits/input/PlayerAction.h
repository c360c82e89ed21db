#pragma once
#include "kits/input/BindingSource.h"
#include "kits/input/InputControlType.h"
#include "kits/input/Key.h"
#include "kits/input/KeyCombo.h"

#include <memory>
#include <string>
#include <vector>

namespace inputkit {

class InputDevice;
class PlayerActionSet;

// A named action of an action set: pressed while any of its bindings is, with the largest value of
// its bindings. The kit updates it once per frame, before the game's Update, so WasPressed and
// WasReleased hold for exactly the frame in which the state changed.
class PlayerAction : public std::enable_shared_from_this<PlayerAction> {
  public:
    PlayerAction(std::string name, PlayerActionSet* owner);
    PlayerAction(const PlayerAction&) = delete;
    PlayerAction& operator=(const PlayerAction&) = delete;

    const std::string& Name() const { return name_; }
    PlayerActionSet* Owner() const { return owner_; }

    // Default bindings; the game adds them at every start and never saves them.
    void AddDefaultBinding(InputControlType control);
    void AddDefaultBinding(Key key);
    void AddDefaultBinding(const KeyCombo& keys);
    const std::vector<std::unique_ptr<BindingSource>>& Bindings() const { return bindings_; }

    bool IsPressed() const { return state_; }
    bool State() const { return state_; }
    bool LastState() const { return lastState_; }
    bool WasPressed() const { return state_ && !lastState_; }
    bool WasReleased() const { return !state_ && lastState_; }
    bool HasChanged() const { return state_ != lastState_; }
    float Value() const { return value_; }
    float LastValue() const { return lastValue_; }

    // Forgets this frame and the one before. Whatever is held now counts neither as a press nor, when
    // it is let go, as a release: the action stays idle until all of its bindings are released.
    void ClearInputState();

    // The kit's frame, with the device the action reads (may be null).
    void Update(const InputDevice* device);

  private:
    std::string name_;
    PlayerActionSet* owner_;
    std::vector<std::unique_ptr<BindingSource>> bindings_;
    float value_ = 0.0f;
    float lastValue_ = 0.0f;
    bool state_ = false;
    bool lastState_ = false;
    bool waitForRelease_ = false;
};

} // namespace inputkit
