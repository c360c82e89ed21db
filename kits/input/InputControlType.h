#pragma once

namespace inputkit {

// The controls of a device, by the kit's published numbers. Command is the kit's any-command-button
// control: on a controller, any of its menu buttons (start, back, guide).
enum class InputControlType : int {
    None = 0,
    LeftStickUp = 1,
    LeftStickDown = 2,
    LeftStickLeft = 3,
    LeftStickRight = 4,
    DPadUp = 11,
    DPadDown = 12,
    DPadLeft = 13,
    DPadRight = 14,
    LeftTrigger = 15,
    RightTrigger = 16,
    LeftBumper = 17,
    RightBumper = 18,
    Action1 = 19,
    Action2 = 20,
    Action3 = 21,
    Action4 = 22,
    Command = 300,
};

} // namespace inputkit
