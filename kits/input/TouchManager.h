#pragma once
#include "engine/MonoBehaviour.h"
#include "kits/input/InputDevice.h"

#include <memory>

namespace inputkit {

// The on-screen controls' manager: while enabled it keeps the touch device attached to the kit, and
// in every input phase it routes the engine's touches to the enabled controls and collects their
// values on that device. Without a touch manager the controls do nothing.
//
// ControlsEnabled is the kit-wide switch of all on-screen controls: while it is off no control takes
// touches, each lets go of the one it holds, and their sprites are hidden.
class TouchManager : public engine::MonoBehaviour {
  public:
    TouchManager();
    ~TouchManager() override;

    // The enabled touch manager (the most recently enabled one), or nullptr.
    static TouchManager* Instance();

    static bool ControlsEnabled();
    static void SetControlsEnabled(bool enabled);

    InputDevice& Device() { return *device_; }

    void OnEnable() override;
    void OnDisable() override;

    // The kit's frame (InputManager::Update runs it first).
    static void UpdateTouchControls();

  private:
    std::unique_ptr<InputDevice> device_;
};

} // namespace inputkit
