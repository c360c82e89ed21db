#pragma once
#include <cstdint>

namespace gloamwick {

// The game's actions as prompts and dialogues name them: which button a prompt label shows, which
// input continues a dialogue line. ControlsManager::GetAction gives the action of GameActions behind
// each value.
enum class GameAction : std::int32_t {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    Primary = 4,
    Secondary = 5,
    LeftTrigger = 6,
    RightTrigger = 7,
    Confirm = 8,
    Back = 9,
};

} // namespace gloamwick
