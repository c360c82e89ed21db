#pragma once
#include "engine/input/KeyCode.h"

#include <string_view>

namespace inputkit {

// The keyboard keys the kit binds, by the kit's own numbers (not the engine's key codes).
enum class Key : int {
    None = 0,
    Escape = 13,
    Return = 72,
};

// Whether the number is one of the kit's keys.
bool IsKnownKey(int code);
// The engine key a kit key reads.
engine::KeyCode KeyCodeOf(Key key);
// The name the kit shows for a key on the platform the game runs on.
std::string_view KeyDisplayName(Key key);

} // namespace inputkit
