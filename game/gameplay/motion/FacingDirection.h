#pragma once
#include <cstdint>

namespace gloamwick {

// The eight-way facing of the player, the guards and the character animator, clockwise from up
// (y grows upwards on screen), and none.
enum class FacingDirection : std::int32_t {
    Up = 0,
    UpRight = 1,
    Right = 2,
    DownRight = 3,
    Down = 4,
    DownLeft = 5,
    Left = 6,
    UpLeft = 7,
    None = 8,
};

} // namespace gloamwick
