#pragma once
#include "kits/input/Event.h"

#include <vector>

namespace inputkit {

class InputDevice;
class PlayerActionSet;

// The kit's frame and its devices. In every frame's input phase, after the engine has polled its back
// end, the kit updates the on-screen touch controls and their virtual device, attaches and detaches
// controllers as the engine reports them, updates every device, chooses the active device (the one
// used most recently), and then updates every attached action set from it, so the game's Update sees
// this frame's presses and releases.
class InputManager {
  public:
    static constexpr int kHookOrder = 0;

    // The device the actions read: the one whose control went down most recently, else the first
    // attached. nullptr while no device is attached.
    static InputDevice* ActiveDevice();
    static const std::vector<InputDevice*>& Devices();

    static Event<InputDevice*>& OnDeviceAttached();
    static Event<InputDevice*>& OnDeviceDetached();

    // Devices the kit does not make itself (the touch device); the caller keeps ownership and
    // detaches before the device goes.
    static void AttachDevice(InputDevice* device);
    static void DetachDevice(InputDevice* device);

    static const std::vector<PlayerActionSet*>& ActionSets();

    // The kit's frame; the input hook runs it.
    static void Update();

  private:
    friend class PlayerActionSet;
    static void AttachPlayerActionSet(PlayerActionSet* set);
    static void DetachPlayerActionSet(PlayerActionSet* set);
};

} // namespace inputkit
