#pragma once
#include <functional>

namespace gloamwick {

// What the platform services read of the player's options and progress: from the start on, the
// settings service's current record and the level manager's progress record on the persistent object.
// Reading without them throws engine::NullReferenceException, as a missing service would; so does
// reading one that has been disconnected (set to nullptr).
class PlatformProgress {
  public:
    // The look the player chose (the current settings' look index; 0 is the default look).
    static std::function<int()> LookIndex;
    // The best result stored for a game mode in a level entry of the progress record (entry = the
    // level's build index - 1), -1 for none; std::out_of_range for an entry outside the record.
    static std::function<int(int entry, int mode)> Result;

    static int CurrentLookIndex();
    static int GetResult(int entry, int mode);
};

} // namespace gloamwick
