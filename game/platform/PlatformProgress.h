#pragma once
#include <functional>

namespace gloamwick {

// What the platform services read of the player's options and progress, connected by the game when
// it starts (to the settings service and the level manager's progress record). Reading one that is not
// connected throws engine::NullReferenceException, as a missing service would.
class PlatformProgress {
  public:
    // The look the player chose (the current settings' look index; 0 is the default look).
    static inline std::function<int()> LookIndex;
    // The best result stored for a game mode in a level entry of the progress record (entry = the
    // level's build index - 1), -1 for none; std::out_of_range for an entry outside the record.
    static inline std::function<int(int entry, int mode)> Result;

    static int CurrentLookIndex();
    static int GetResult(int entry, int mode);
};

} // namespace gloamwick
