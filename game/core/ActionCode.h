#pragma once
#include <cstdint>

namespace gloamwick {

// The codes carried by GameEvents::ActionPressed and GameEvents::ActionReleased. MenuReset is never
// polled from a device: a menu raises it, as a release only, after resetting the menu state, so every
// receiver of the action events must accept it.
enum class ActionCode : std::int32_t {
    Primary = 0,
    RightTrigger = 1,
    Secondary = 2,
    LeftTrigger = 3,
    Command = 4,
    Continue = 5,
    Confirm = 6,
    Back = 7,
    MenuReset = 8,
};

// What one poll of an action found this frame: pressed (after raising ActionPressed), released (after
// raising ActionReleased), held, or nothing.
enum class ActionPoll : std::int32_t {
    Idle = 0,
    Pressed = 1,
    Released = 2,
    Held = 3,
};

} // namespace gloamwick
