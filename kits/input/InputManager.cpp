/*
 * Holds the kit's devices, the active one and the attached action sets in a single state object,
 * and drives them once per frame from an engine hook registered at start-up. Each frame runs the
 * touch controls, the controllers, the choice of the active device and the action sets in that
 * order, because the later steps read what the earlier ones produced. Two helpers keep a device's
 * attached flag, the device list and the active pointer in agreement; the events are raised after
 * them, so listeners see the updated state.
 */
#include "kits/input/InputManager.h"

#include "engine/Engine.h"
#include "engine/input/InputSystem.h"
#include "kits/input/GamepadInputDevice.h"
#include "kits/input/InputDevice.h"
#include "kits/input/PlayerActionSet.h"
#include "kits/input/TouchManager.h"

#include <algorithm>
#include <memory>

namespace inputkit {

namespace {

// Readable after the state is gone at exit (a plain bool is never destroyed), so that action sets
// that outlive it find nothing to detach from.
bool stateAlive = false;

struct State {
    State() { stateAlive = true; }
    ~State() { stateAlive = false; }

    // Not owned: controllers belong to the list below, other devices to whoever attached them.
    std::vector<InputDevice*> devices;
    std::vector<std::unique_ptr<GamepadInputDevice>> gamepads;
    // Null only while the device list is empty.
    InputDevice* active = nullptr;
    std::vector<PlayerActionSet*> sets;
    Event<InputDevice*> attached;
    Event<InputDevice*> detached;
};

State& S() {
    // Built on first use, so an action set constructed during static initialisation can already
    // attach.
    static State state;
    return state;
}

void Attach(State& s, InputDevice* device) {
    device->SetAttached(true);
    s.devices.push_back(device);
    if (s.active == nullptr) s.active = device;
}

void Detach(State& s, InputDevice* device) {
    device->SetAttached(false);
    std::erase(s.devices, device);
    // The device has already left the list, so front() cannot return it. With A, B and C attached
    // and B active, detaching B makes A active.
    if (s.active == device) s.active = s.devices.empty() ? nullptr : s.devices.front();
}

// Controllers come and go as the engine's back end reports them.
void SyncGamepads(State& s) {
    const auto& reported = engine::InputSystem::current().gamepads;
    // Keeps the removed controllers alive until the detached listeners have run; erasing them
    // outright would hand listeners a dangling pointer.
    std::vector<std::unique_ptr<GamepadInputDevice>> gone;
    for (auto it = s.gamepads.begin(); it != s.gamepads.end();) {
        const bool present = std::any_of(reported.begin(), reported.end(),
                                         [&](const engine::GamepadState& p) { return p.id == (*it)->Id(); });
        if (present) {
            ++it;
            continue;
        }
        // Must come before the move, which leaves the list's entry null.
        Detach(s, it->get());
        gone.push_back(std::move(*it));
        it = s.gamepads.erase(it);
    }
    for (const auto& device : gone)
        s.detached.Raise(device.get());

    for (const engine::GamepadState& pad : reported) {
        const bool known = std::any_of(s.gamepads.begin(), s.gamepads.end(),
                                       [&](const auto& device) { return device->Id() == pad.id; });
        if (known) continue;
        s.gamepads.push_back(std::make_unique<GamepadInputDevice>(pad.id, pad.name));
        GamepadInputDevice* device = s.gamepads.back().get();
        Attach(s, device);
        s.attached.Raise(device);
    }
    // Runs after the additions, so a controller attached just now gets its first values in this
    // same frame.
    for (const auto& device : s.gamepads)
        if (const engine::GamepadState* pad = engine::InputSystem::current().FindGamepad(device->Id()))
            device->Update(*pad);
}

void ChooseActiveDevice(State& s) {
    // When several devices are pressed in the same frame the active one keeps its place; otherwise
    // the first pressed one in attach order takes over. Without any press nothing changes.
    if (s.active != nullptr && s.active->AnyControlWasPressed()) return;
    for (InputDevice* device : s.devices)
        if (device->AnyControlWasPressed()) {
            s.active = device;
            return;
        }
}

[[maybe_unused]] const bool registered = [] {
    engine::Engine::AddHook(
        engine::FramePhase::Input, [] { InputManager::Update(); }, InputManager::kHookOrder);
    engine::Engine::AddHook(engine::FramePhase::Reset, [] {
        State& s = S();
        // The flags are cleared first, while the controllers still exist. A device the kit does
        // not own outlives the reset, and AttachDevice would ignore it later if its flag were
        // still set.
        for (InputDevice* device : s.devices)
            device->SetAttached(false);
        s.devices.clear();
        s.gamepads.clear();
        s.active = nullptr;
        s.attached.Clear();
        s.detached.Clear();
        TouchManager::SetControlsEnabled(true);
    });
    return true;
}();

} // namespace

InputDevice* InputManager::ActiveDevice() {
    return S().active;
}
const std::vector<InputDevice*>& InputManager::Devices() {
    return S().devices;
}
Event<InputDevice*>& InputManager::OnDeviceAttached() {
    return S().attached;
}
Event<InputDevice*>& InputManager::OnDeviceDetached() {
    return S().detached;
}
const std::vector<PlayerActionSet*>& InputManager::ActionSets() {
    return S().sets;
}

void InputManager::AttachDevice(InputDevice* device) {
    State& s = S();
    if (device == nullptr || device->IsAttached()) return;
    Attach(s, device);
    s.attached.Raise(device);
}

void InputManager::DetachDevice(InputDevice* device) {
    // Has to precede the call to S(), which after exit would return the destroyed state.
    if (!stateAlive) return;
    State& s = S();
    if (device == nullptr || !device->IsAttached()) return;
    Detach(s, device);
    s.detached.Raise(device);
}

void InputManager::AttachPlayerActionSet(PlayerActionSet* set) {
    S().sets.push_back(set);
}

void InputManager::DetachPlayerActionSet(PlayerActionSet* set) {
    if (!stateAlive) return;
    std::erase(S().sets, set);
}

void InputManager::Update() {
    State& s = S();
    TouchManager::UpdateTouchControls();
    SyncGamepads(s);
    // The press that makes a device active is also read by the action sets in this frame, since
    // they update afterwards.
    ChooseActiveDevice(s);
    for (PlayerActionSet* set : s.sets)
        set->Update(s.active);
}

} // namespace inputkit
