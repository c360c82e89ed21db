#pragma once
#include "engine/input/InputBackend.h"
#include "engine/input/InputScript.h"

#include <optional>
#include <string>

namespace engine {

// The back end of the tests and the headless runner: nothing comes from real devices. What it reports
// in a frame is its live state, which code sets directly (a test presses a key, steps a frame, lets
// go), plus whatever its script holds in that frame (Time::frameCount()).
class ScriptedInputBackend final : public InputBackend {
  public:
    ScriptedInputBackend() = default;
    explicit ScriptedInputBackend(InputScript script) : script_(std::move(script)) {}

    void Poll(InputSnapshot& state) override;

    void SetScript(InputScript script) { script_ = std::move(script); }
    const std::optional<InputScript>& script() const { return script_; }

    // Live state; it reaches the engine at the next input phase.
    void SetKey(KeyCode key, bool down) { live_.SetKey(key, down); }
    void SetMouseButton(int button, bool down);
    void SetMousePosition(Vector2 position) { live_.mousePosition = position; }
    // A finger goes down (or moves, when it is down already) and lifts.
    void SetTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    // Controllers by id; attaching one that is attached does nothing.
    void AttachGamepad(int id, std::string name = {});
    void DetachGamepad(int id);
    // On an attached controller; a controller that is not attached is attached first.
    void SetButton(GamepadButton button, bool down, int pad = 1);
    void SetAxis(GamepadAxis axis, float value, int pad = 1);
    void SetLeftStick(Vector2 value, int pad = 1);
    // Lets go of everything (controllers stay attached, centred).
    void ReleaseAll();

  private:
    GamepadState& Pad(int id);

    InputSnapshot live_;
    std::optional<InputScript> script_;
};

} // namespace engine
