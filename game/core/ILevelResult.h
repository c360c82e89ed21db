#pragma once

namespace gloamwick {

// The level result of the game mode in force, kept as the best per mode when a level is completed
// outside story mode: a time in whole milliseconds, or a delivery count in the delivery modes. The
// game-mode component on the persistent object implements it.
class ILevelResult {
  public:
    virtual ~ILevelResult() = default;
    virtual int GetTimeMs() = 0;
};

} // namespace gloamwick
