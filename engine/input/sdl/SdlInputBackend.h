#pragma once
#include "engine/input/InputBackend.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The desktop's input: the window's keyboard, the game controllers SDL knows a mapping for
// (attached and detached as they are plugged in), and the mouse, which is also one finger on the
// screen while its primary button is held (so the on-screen touch controls work with a mouse).
//
// Each Poll takes the device events waiting in SDL's queue (keyboard, mouse, controllers; the
// window's own events stay for the front end) and reports what is held after them.
class SdlInputBackend final : public InputBackend {
  public:
    // SDL's game-controller subsystem is started here; without it the keyboard and mouse still work
    // and `notice` says why.
    explicit SdlInputBackend(std::string* notice = nullptr);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    void Poll(InputSnapshot& state) override;
    void HandleEvent(const SDL_Event& event);

    // Window pixels (y down from the top-left) to screen pixels (y up from the bottom-left); the
    // default flips y on the screen's height.
    void SetPointerMapping(std::function<Vector2(float x, float y)> mapping) {
        mapping_ = std::move(mapping);
    }

    // What was typed since the last call, in order, for the focused text field: the characters
    // (UTF-8, as the keyboard layout and input method make them), '\b' for each Backspace and
    // '\n' for each Enter.
    std::string TakeTyped() { return std::exchange(typed_, {}); }

    // The engine's key for an SDL key code (SDL_Keycode), or nothing.
    static std::optional<KeyCode> KeyFor(int sdlKey);

    // The finger the mouse is.
    static constexpr int kMouseFinger = 0;

    // The keyboard also plays as a controller, so that a player without one can play: the arrows or
    // W A S D are the left stick and the d-pad, Space is A (use, confirm), X is X (pick up, drop),
    // C the right trigger (clean), V the left trigger (camera view), Backspace B (back) and P Start
    // (pause). That controller appears once one of these keys is first pressed and stays, as a
    // controller plugged in would; it has this id.
    static constexpr int kKeyboardPadId = 99;
    // The keyboard controller that `keys` make.
    static GamepadState KeyboardPad(const InputSnapshot& keys);

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        GamepadState state;
        int order = 0;
    };
    void Attach(int deviceIndex);
    void Detach(int instanceId);

    bool controllers_ = false;
    InputSnapshot held_;
    std::map<int, Pad> pads_; // by SDL's joystick instance id
    int nextPadId_ = 1;
    int nextOrder_ = 0;
    std::function<Vector2(float x, float y)> mapping_;
    std::string typed_;
    bool keyboardPad_ = false; // a key of the keyboard controller has been pressed
};

} // namespace engine
