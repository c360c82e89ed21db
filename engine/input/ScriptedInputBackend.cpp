/*
 * Supplies input that code sets by hand instead of reading devices. The setters change a live
 * snapshot that persists from frame to frame, and Poll copies it out before laying the script's
 * input for the current frame on top. Button and axis setters reach their controller through Pad,
 * which attaches a missing one first.
 */
#include "engine/input/ScriptedInputBackend.h"

#include "engine/Time.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void ScriptedInputBackend::Poll(InputSnapshot& state) {
    // The script is applied to the copy, not to live_, so what it holds in one frame does not
    // linger in the live state.
    state = live_;
    if (script_) script_->ApplyTo(Time::frameCount(), state);
}

void ScriptedInputBackend::SetMouseButton(int button, bool down) {
    // Checked before the cast below, which would turn a negative button into a huge index.
    if (button < 0 || button > 2) throw std::out_of_range("mouse button " + std::to_string(button));
    live_.mouseButtons.set(static_cast<std::size_t>(button), down);
}

void ScriptedInputBackend::SetTouch(int fingerId, Vector2 position) {
    for (TouchPoint& touch : live_.touches)
        if (touch.fingerId == fingerId) {
            touch.position = position;
            return;
        }
    live_.touches.push_back(TouchPoint{fingerId, position});
}

void ScriptedInputBackend::EndTouch(int fingerId) {
    std::erase_if(live_.touches, [fingerId](const TouchPoint& t) { return t.fingerId == fingerId; });
}

void ScriptedInputBackend::AttachGamepad(int id, std::string name) {
    if (live_.FindGamepad(id) != nullptr) return;
    GamepadState pad;
    pad.id = id;
    // Pad attaches without a name, so setting a button on an unknown controller 2 creates
    // "Scripted Gamepad 2".
    pad.name = name.empty() ? "Scripted Gamepad " + std::to_string(id) : std::move(name);
    live_.gamepads.push_back(std::move(pad));
}

void ScriptedInputBackend::DetachGamepad(int id) {
    std::erase_if(live_.gamepads, [id](const GamepadState& p) { return p.id == id; });
}

// The reference points into live_.gamepads; use it at once, since attaching or detaching a
// controller may invalidate it.
GamepadState& ScriptedInputBackend::Pad(int id) {
    AttachGamepad(id);
    for (GamepadState& pad : live_.gamepads)
        if (pad.id == id) return pad;
    throw std::logic_error("scripted gamepad vanished"); // unreachable: attached just above
}

void ScriptedInputBackend::SetButton(GamepadButton button, bool down, int pad) {
    Pad(pad).SetButton(button, down);
}

void ScriptedInputBackend::SetAxis(GamepadAxis axis, float value, int pad) {
    Pad(pad).SetAxis(axis, value);
}

void ScriptedInputBackend::SetLeftStick(Vector2 value, int pad) {
    GamepadState& p = Pad(pad);
    p.SetAxis(GamepadAxis::LeftX, value.x);
    p.SetAxis(GamepadAxis::LeftY, value.y);
}

void ScriptedInputBackend::ReleaseAll() {
    live_.keys.reset();
    live_.mouseButtons.reset();
    live_.touches.clear();
    for (GamepadState& pad : live_.gamepads) {
        pad.buttons.fill(false);
        pad.axes.fill(0.0f);
    }
}

} // namespace engine
