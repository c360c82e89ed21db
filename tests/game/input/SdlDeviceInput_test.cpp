// The desktop's devices: SDL events (pushed as a window would deliver them, and a virtual controller
// plugged in) reach the engine's keys, the input kit's actions and the controls manager's action
// events.
#include "tests/game/input/ControlsWorld.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/rendering/Screen.h"
#include "kits/input/InputManager.h"
#include "kits/input/PlayerAction.h"
#include "kits/input/PlayerActionSet.h"

#include <SDL.h>

#include <memory>

using namespace gloamwick;
using namespace gloamwick::testing;

namespace {

// Feeds SDL events into the SDL backend and follows them to the engine's key queries, the kit's
// actions and the controls manager's codes. Each helper fills in one event and pushes it to SDL's
// queue, where it waits for the next step, so several pushes can land in one frame. The fixture
// starts from the scripted world and then swaps the backend, which must be taken out again before
// SDL's events subsystem is closed. Controller events carry an instance id, so those tests plug in
// a virtual controller first.
void Push(SDL_Event event) {
    // A failed fatal check leaves only this helper; the calling test runs on.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Only the key code is filled in; the scancode stays zero.
    e.key.keysym.sym = key;
    Push(e);
}

void Mouse(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void Button(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // The instance id that PlugIn returns, not the device index.
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
}

void Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    // A trigger runs from 0 at rest to 32767 fully pulled.
    e.caxis.value = value;
    Push(e);
}

class SdlDeviceInputTest : public ControlsWorld {
  protected:
    SdlDeviceInputTest() {
        // Without a window the test never has the focus, and by default SDL holds back joystick
        // input from an application in the background. It is set before the backend is made, so
        // that it is already in force.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // SDL's event queue lives with its video or events subsystem; no window is needed.
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The queue belongs to the whole process, so events left by an earlier test are dropped.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::string notice;
        auto backend = std::make_unique<engine::SdlInputBackend>(&notice);
        EXPECT_TRUE(notice.empty()) << notice;
        engine::InputSystem::SetBackend(std::move(backend));
        Step(); // the scripted controller of the world is gone
        recorder->Take();
    }
    ~SdlDeviceInputTest() override {
        // The backend goes first, while SDL and the virtual controller are still there for it to
        // let go of.
        engine::InputSystem::SetBackend(nullptr);
        if (virtualPad_ >= 0) SDL_JoystickDetachVirtual(virtualPad_);
        // Balances the constructor's init; SDL counts these calls per subsystem.
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Plugs in a virtual controller with the standard layout; its joystick instance id.
    SDL_JoystickID PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        // SDL refuses a description whose version does not match its own.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        virtualPad_ = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(virtualPad_, 0) << SDL_GetError();
        // Attaching gives a device index, while events name a controller by its instance id, so
        // the index is translated here and kept for detaching.
        return SDL_JoystickGetDeviceInstanceID(virtualPad_);
    }

    // The device index that detaching takes; -1 while nothing is plugged in.
    int virtualPad_ = -1;
};

TEST_F(SdlDeviceInputTest, AControllerPluggedInDrivesTheGameActionsAndLeavesWhenUnplugged) {
    int attached = 0, detached = 0;
    // The handlers capture locals by reference, so the handles are kept and both are removed
    // before the test returns.
    auto a = inputkit::InputManager::OnDeviceAttached().Add([&](inputkit::InputDevice*) { ++attached; });
    auto d = inputkit::InputManager::OnDeviceDetached().Add([&](inputkit::InputDevice*) { ++detached; });
    const SDL_JoystickID pad = PlugIn();
    Step();
    EXPECT_EQ(attached, 1);
    // Drops whatever the arrival of the controller raised.
    recorder->Take();

    Button(pad, SDL_CONTROLLER_BUTTON_A, true);
    Step();
    EXPECT_EQ(recorder->Take(), "+0 +6"); // primary and confirm
    Button(pad, SDL_CONTROLLER_BUTTON_A, false);
    Step();
    EXPECT_EQ(recorder->Take(), "-0 -6");
    Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Step();
    EXPECT_EQ(recorder->Take(), "+1");
    Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Step();
    EXPECT_EQ(recorder->Take(), "-1");

    SDL_JoystickDetachVirtual(virtualPad_);
    // Tells the destructor that there is nothing left to detach.
    virtualPad_ = -1;
    Step();
    EXPECT_EQ(detached, 1);
    inputkit::InputManager::OnDeviceAttached().Remove(a);
    inputkit::InputManager::OnDeviceDetached().Remove(d);
}

TEST_F(SdlDeviceInputTest, KeysReachTheEnginesQueriesAndTheKitsKeyBindings) {
    inputkit::PlayerActionSet set;
    inputkit::PlayerAction* submit = set.CreatePlayerAction("Submit");
    submit->AddDefaultBinding(inputkit::Key::Return);
    Key(SDLK_RETURN, true);
    // E is bound to nothing in the set, so it checks the engine's own query apart from the kit.
    Key(SDLK_e, true);
    Step();
    EXPECT_TRUE(submit->WasPressed());
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Return));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::E));
    Key(SDLK_RETURN, false);
    Step();
    EXPECT_TRUE(submit->WasReleased());
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::E)); // still held
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Return));
}

TEST_F(SdlDeviceInputTest, TheKeyboardPlaysAsAControllerOnceItsKeysAreUsed) {
    int attached = 0;
    auto a = inputkit::InputManager::OnDeviceAttached().Add([&](inputkit::InputDevice*) { ++attached; });
    Key(SDLK_RETURN, true); // a menu key: no controller yet
    Step();
    EXPECT_EQ(attached, 0);
    Key(SDLK_RETURN, false);
    Key(SDLK_SPACE, true);
    Step();
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(recorder->Take(), "+0 +6"); // primary and confirm, as the A button
    Key(SDLK_SPACE, false);
    // One key from the letters and one from the arrows: D gives the x and Up the y of the same
    // direction.
    Key(SDLK_d, true);
    Key(SDLK_UP, true);
    Step();
    EXPECT_EQ(controls->MoveDirection, engine::Vector2(1, 1));
    Key(SDLK_d, false);
    Key(SDLK_UP, false);
    Key(SDLK_c, true);
    Step();
    EXPECT_EQ(controls->MoveDirection, engine::Vector2(0, 0));
    // The record spans two frames: "-0 -6" comes from Space going up in the frame before, "+1"
    // from C in this one.
    EXPECT_EQ(recorder->Take(), "-0 -6 +1"); // and the clean button, as the right trigger
    Key(SDLK_c, false);
    Step();
    EXPECT_EQ(attached, 1); // it stays, as a controller plugged in would
    inputkit::InputManager::OnDeviceAttached().Remove(a);
}

TEST_F(SdlDeviceInputTest, TheMouseIsAFingerOnTheOnScreenControls) {
    Enter(kLevel);
    Step();
    // The button has to be showing, and a frame has to pass, before a touch can land on it.
    controls->ShowPrimaryButton(true, false);
    Step();
    recorder->Take();
    // The primary button sits at (700, 100) from the bottom-left; the window counts y from the top.
    Mouse(700, engine::Screen::height() - 100, true);
    Step();
    EXPECT_TRUE(controls->IsPrimaryHeld());
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    // The one click is seen both as mouse button 0 and as a touch.
    EXPECT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(recorder->Take(), "+0 +6");
    Mouse(700, engine::Screen::height() - 100, false);
    Step();
    EXPECT_FALSE(controls->IsPrimaryHeld());
    EXPECT_EQ(recorder->Take(), "-0 -6");
}

TEST_F(SdlDeviceInputTest, TypedTextIsKeptForTheTextFieldWithItsEditingKeys) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Cuts the text short if it would overrun the event's fixed buffer; these 12 bytes of UTF-8
    // fit.
    SDL_strlcpy(text.text.text, "Ночь 夜", sizeof(text.text.text));
    Push(text);
    Key(SDLK_BACKSPACE, true);
    // Only key presses add to the typed text, so this release leaves no second "\b".
    Key(SDLK_BACKSPACE, false);
    Key(SDLK_RETURN, true);
    Step();
    auto* backend = dynamic_cast<engine::SdlInputBackend*>(&engine::InputSystem::backend());
    ASSERT_NE(backend, nullptr);
    // The keys are kept in typing order as characters. The backspace does not delete anything
    // here; that is left to whoever takes the text.
    EXPECT_EQ(backend->TakeTyped(), "Ночь 夜\b\n");
    // Taking the text empties it, so nothing is delivered twice.
    EXPECT_EQ(backend->TakeTyped(), "");
}

TEST(SdlKeys, TheEnginesKeyCodesOfSdlKeys) {
    // Return and the keypad's Enter share one engine key, so the game cannot tell them apart.
    const struct {
        SDL_Keycode sdl;
        engine::KeyCode key;
    } cases[] = {
        {SDLK_a, engine::KeyCode::A},
        {SDLK_z, engine::KeyCode::Z},
        {SDLK_0, engine::KeyCode::Alpha0},
        {SDLK_RETURN, engine::KeyCode::Return},
        {SDLK_KP_ENTER, engine::KeyCode::Return},
        {SDLK_ESCAPE, engine::KeyCode::Escape},
        {SDLK_SPACE, engine::KeyCode::Space},
        {SDLK_UP, engine::KeyCode::UpArrow},
        {SDLK_LEFT, engine::KeyCode::LeftArrow},
        {SDLK_F1, engine::KeyCode::F1},
        {SDLK_F12, engine::KeyCode::F12},
        {SDLK_LSHIFT, engine::KeyCode::LeftShift},
        {SDLK_RALT, engine::KeyCode::RightAlt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::SdlInputBackend::KeyFor(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    // A key without a counterpart gives an empty optional, not some default key.
    EXPECT_EQ(engine::SdlInputBackend::KeyFor(SDLK_CAPSLOCK), std::nullopt);
}

} // namespace
