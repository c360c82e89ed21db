/*
 * Turns SDL's device events into the engine's input snapshot. Poll drains the queue through
 * HandleEvent, which updates state that lasts between polls: keys and mouse in held_, controllers
 * in pads_, typed characters in typed_. Poll then copies the held state out, adds the mouse as a
 * finger while its left button is down, lists the controllers in the order they were connected and
 * puts the keyboard's own controller last. Typed text does not go through the snapshot; it waits
 * in typed_ until it is taken.
 */
#include "engine/input/sdl/SdlInputBackend.h"

#include "engine/rendering/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// SDL's axis range is lopsided: 32767 gives exactly 1, but -32768 gives slightly less than -1,
// which the clamp brings back to -1.
float Stick(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

} // namespace

// A failed start does not throw. It leaves controllers_ false, so the destructor will not quit a
// subsystem that this object never started.
SdlInputBackend::SdlInputBackend(std::string* notice) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        controllers_ = true;
        // Controllers plugged in before the start arrive as device-added events like later ones.
    } else if (notice != nullptr) {
        *notice = std::string("no game controllers (") + SDL_GetError() + "): keyboard and mouse only";
    }
}

SdlInputBackend::~SdlInputBackend() {
    // Controllers are closed while the subsystem is still running; quitting it first would leave
    // their handles stale.
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad.controller);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<KeyCode> SdlInputBackend::KeyFor(int key) {
    // Printable keys: SDL and the engine both use the lower-case character.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<KeyCode>(key);
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_CLEAR:
        return KeyCode::Clear;
    // Both Enter keys become Return, so either one also types '\n' in HandleEvent.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    default:
        break;
    }
    // SDL's codes for F1 to F12 are consecutive but far larger than the engine's, so only the
    // offset carries over: F5 is 4 past F1 and becomes 282 + 4 = 286.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return std::nullopt;
}

// A device index is only a position in SDL's current device list and can shift as devices come and
// go. The controller is therefore stored under its joystick instance id, which stays the same
// while it is connected and is what later events carry. Joysticks without a controller mapping and
// failed opens are ignored.
void SdlInputBackend::Attach(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(instance) != 0) {
        SDL_GameControllerClose(controller); // opened twice: SDL counts, the first stays
        return;
    }
    Pad& pad = pads_[instance];
    pad.controller = controller;
    // Neither counter goes back, so ids are not reused: if controllers 1 and 2 are connected and 1
    // is replugged, it returns as 3 and is listed after 2.
    pad.order = nextOrder_++;
    pad.state.id = nextPadId_++;
    const char* name = SDL_GameControllerName(controller);
    pad.state.name = name != nullptr ? name : "Controller";
}

// Takes an instance id, unlike Attach. An unknown id is ignored, as the removed device may never
// have been opened here.
void SdlInputBackend::Detach(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

// Changes only the held state; the engine sees the result at the next Poll.
void SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const auto key = KeyFor(event.key.keysym.sym)) {
            held_.SetKey(*key, event.type == SDL_KEYDOWN);
            // Editing keys type too (repeating while held); characters come as text events.
            if (event.type == SDL_KEYDOWN && *key == KeyCode::Backspace) typed_ += '\b';
            if (event.type == SDL_KEYDOWN && *key == KeyCode::Return) typed_ += '\n';
        }
        break;
    case SDL_TEXTINPUT:
        typed_ += event.text.text;
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break; // a real finger reports as a finger
        // Without a mapping, y is flipped on the screen's height: at a height of 720, a window y
        // of 100 becomes 620.
        held_.mousePosition =
            mapping_ ? mapping_(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))
                     : Vector2(static_cast<float>(event.motion.x),
                               static_cast<float>(Screen::height() - event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        // The click's own position is stored too, so the press is reported where it happened even
        // if no motion event came before it.
        held_.mousePosition =
            mapping_ ? mapping_(static_cast<float>(event.button.x), static_cast<float>(event.button.y))
                     : Vector2(static_cast<float>(event.button.x),
                               static_cast<float>(Screen::height() - event.button.y));
        // SDL numbers the buttons left, middle, right, while the slots here are left 0, right 1,
        // middle 2. Other buttons give -1 and change only the position.
        const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                           : event.button.button == SDL_BUTTON_RIGHT  ? 1
                           : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
        if (button >= 0)
            held_.mouseButtons.set(static_cast<std::size_t>(button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    // For an added device `which` is a device index; for a removed one it is the instance id.
    case SDL_CONTROLLERDEVICEADDED:
        Attach(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Detach(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto it = pads_.find(event.cbutton.which);
        // Events for a controller that is not open are dropped, and the count check keeps the
        // index inside the button array.
        if (it == pads_.end() || event.cbutton.button >= kGamepadButtonCount) break;
        // SDL's buttons come in the engine's order, A to DPadRight.
        it->second.state.buttons[event.cbutton.button] = event.type == SDL_CONTROLLERBUTTONDOWN;
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto it = pads_.find(event.caxis.which);
        if (it == pads_.end() || event.caxis.axis >= kGamepadAxisCount) break;
        // In the engine's order too; sticks have y up, triggers run 0 to 1.
        float value = Stick(event.caxis.value);
        // SDL's stick y grows downwards, so a stick pushed fully up reads -1 and is stored as 1.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
            value = -value;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
            event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            value = std::max(0.0f, value);
        it->second.state.axes[event.caxis.axis] = value;
        break;
    }
    // Poll's range also takes finger and gesture events off the queue; they end here without
    // effect.
    default:
        break;
    }
}

void SdlInputBackend::Poll(InputSnapshot& state) {
    // SDL_PeepEvents does not gather new events by itself, so without this call the loop could
    // miss the latest input.
    SDL_PumpEvents();
    SDL_Event event;
    // Keyboard, mouse, joystick, controller and touch events; the window's stay queued.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_MULTIGESTURE) > 0)
        HandleEvent(event);
    // These fields are overwritten, but touches and controllers are appended below without
    // clearing, so `state` must arrive with those lists empty or old entries would remain.
    state.keys = held_.keys;
    state.mouseButtons = held_.mouseButtons;
    state.mousePosition = held_.mousePosition;
    if (held_.mouseButtons.test(0)) state.touches.push_back({kMouseFinger, held_.mousePosition});
    // The map is ordered by instance id, so the pads are sorted by connection order before being
    // reported. The pointers stay valid because pads_ does not change here.
    std::vector<const Pad*> pads;
    for (const auto& [id, pad] : pads_)
        pads.push_back(&pad);
    std::sort(pads.begin(), pads.end(), [](const Pad* a, const Pad* b) { return a->order < b->order; });
    for (const Pad* pad : pads)
        state.gamepads.push_back(pad->state);
    // Buttons are tested as well as axes because opposite keys cancel on the stick: left and right
    // together give an axis of 0 but still hold two d-pad buttons.
    GamepadState keyboard = KeyboardPad(held_);
    const bool anyHeld =
        std::any_of(keyboard.buttons.begin(), keyboard.buttons.end(), [](bool b) { return b; }) ||
        std::any_of(keyboard.axes.begin(), keyboard.axes.end(), [](float a) { return a != 0.0f; });
    // Once set, this stays set, so the keyboard's controller is still reported, at rest, after its
    // keys are released.
    keyboardPad_ = keyboardPad_ || anyHeld;
    if (keyboardPad_) state.gamepads.push_back(std::move(keyboard));
}

GamepadState SdlInputBackend::KeyboardPad(const InputSnapshot& keys) {
    GamepadState pad;
    pad.id = kKeyboardPadId;
    pad.name = "Keyboard";
    const bool up = keys.Key(KeyCode::UpArrow) || keys.Key(KeyCode::W);
    const bool down = keys.Key(KeyCode::DownArrow) || keys.Key(KeyCode::S);
    const bool left = keys.Key(KeyCode::LeftArrow) || keys.Key(KeyCode::A);
    const bool right = keys.Key(KeyCode::RightArrow) || keys.Key(KeyCode::D);
    // Right alone gives 1, left alone -1, and both or neither 0. The vertical axis works the same
    // way, with up positive.
    pad.SetAxis(GamepadAxis::LeftX, static_cast<float>(right) - static_cast<float>(left));
    pad.SetAxis(GamepadAxis::LeftY, static_cast<float>(up) - static_cast<float>(down));
    pad.SetButton(GamepadButton::DPadUp, up);
    pad.SetButton(GamepadButton::DPadDown, down);
    pad.SetButton(GamepadButton::DPadLeft, left);
    pad.SetButton(GamepadButton::DPadRight, right);
    pad.SetButton(GamepadButton::A, keys.Key(KeyCode::Space));
    pad.SetButton(GamepadButton::X, keys.Key(KeyCode::X));
    pad.SetButton(GamepadButton::B, keys.Key(KeyCode::Backspace));
    pad.SetButton(GamepadButton::Start, keys.Key(KeyCode::P));
    pad.SetAxis(GamepadAxis::RightTrigger, keys.Key(KeyCode::C) ? 1.0f : 0.0f);
    pad.SetAxis(GamepadAxis::LeftTrigger, keys.Key(KeyCode::V) ? 1.0f : 0.0f);
    return pad;
}

} // namespace engine
