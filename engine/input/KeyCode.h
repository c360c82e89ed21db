#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The engine's key codes. Printable keys carry their lower-case character, so KeyCode::L is 108 and
// KeyCode::Return 13; the rest follow the engine's own numbering.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

// One past the largest key code, for tables indexed by code.
inline constexpr int kKeyCodeLimit = 330;

// The key of an enumeration name ("Return", "A", "F1", "LeftShift"), or nothing.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The enumeration name of a key ("" for a number that names no key).
std::string_view KeyCodeName(KeyCode key);
// The key of an input-manager name as the engine's string queries take them ("a", "return",
// "left shift", "up", "f1"), or nothing.
std::optional<KeyCode> KeyCodeFromInputName(std::string_view name);

} // namespace engine
