/*
 * Answers key, mouse and touch queries from the state InputSystem holds. Presses and releases are
 * found by comparing its current and previous snapshots. While input is suppressed, key and button
 * queries give false, but the mouse position and touches are still reported. Key names and button
 * numbers are checked before that test, so a bad one throws in either case.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Throws on an unknown name, so a misspelt key is not mistaken for one that is not pressed.
KeyCode Named(std::string_view name) {
    if (auto key = KeyCodeFromInputName(name)) return *key;
    throw std::invalid_argument("Input Key named: " + std::string(name) + " is unknown");
}

// Accepts 0, 1 and 2. Negative numbers are refused before the conversion to an unsigned index.
std::size_t MouseIndex(int button) {
    if (button < 0 || button > 2)
        throw std::out_of_range("Invalid mouse button index " + std::to_string(button));
    return static_cast<std::size_t>(button);
}

// The mouse buttons are keys too, as Mouse0..Mouse2.
bool Held(const InputSnapshot& state, KeyCode key) {
    // Mouse0 to Mouse2 map to bits 0 to 2 by subtraction: Mouse1 minus Mouse0 gives bit 1. The
    // snapshot's key state is not asked about them.
    const int code = static_cast<int>(key);
    if (code >= static_cast<int>(KeyCode::Mouse0) && code <= static_cast<int>(KeyCode::Mouse2))
        return state.mouseButtons.test(static_cast<std::size_t>(code - static_cast<int>(KeyCode::Mouse0)));
    return state.Key(key);
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return !InputSystem::suppressed() && Held(InputSystem::current(), key);
}

// True only while the key is held now and was not in the previous snapshot; holding it on gives
// false.
bool Input::GetKeyDown(KeyCode key) {
    return !InputSystem::suppressed() && Held(InputSystem::current(), key) &&
           !Held(InputSystem::previous(), key);
}

// The reverse of GetKeyDown. A release that happens while input is suppressed is not reported.
bool Input::GetKeyUp(KeyCode key) {
    return !InputSystem::suppressed() && !Held(InputSystem::current(), key) &&
           Held(InputSystem::previous(), key);
}

bool Input::GetKey(std::string_view name) {
    return GetKey(Named(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return GetKeyDown(Named(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return GetKeyUp(Named(name));
}

bool Input::GetMouseButton(int button) {
    const std::size_t i = MouseIndex(button);
    return !InputSystem::suppressed() && InputSystem::current().mouseButtons.test(i);
}

bool Input::GetMouseButtonDown(int button) {
    const std::size_t i = MouseIndex(button);
    return !InputSystem::suppressed() && InputSystem::current().mouseButtons.test(i) &&
           !InputSystem::previous().mouseButtons.test(i);
}

bool Input::GetMouseButtonUp(int button) {
    const std::size_t i = MouseIndex(button);
    return !InputSystem::suppressed() && !InputSystem::current().mouseButtons.test(i) &&
           InputSystem::previous().mouseButtons.test(i);
}

Vector3 Input::mousePosition() {
    const Vector2 p = InputSystem::current().mousePosition;
    return Vector3(p.x, p.y, 0.0f);
}

int Input::touchCount() {
    return static_cast<int>(InputSystem::touches().size());
}

// Valid indices run from 0 to touchCount() - 1, so with no touches every index throws.
Touch Input::GetTouch(int index) {
    const auto& all = InputSystem::touches();
    if (index < 0 || index >= static_cast<int>(all.size()))
        throw std::out_of_range("Index out of bounds: touch " + std::to_string(index) + " of " +
                                std::to_string(all.size()));
    return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return InputSystem::touches();
}

void Input::ResetInputAxes() {
    InputSystem::SuppressUntilNextUpdate();
}

} // namespace engine
