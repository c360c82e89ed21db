#pragma once
#include "tools/artgen/ArtRecipes.h"

#include <vector>

namespace gloamwick::artgen {

// The pieces of the test room the player's tests walk in: a plank floor, a wall block (stretched by
// the level to each wall's size) and a rug, the room's floor-surface zone. Each is a PNG with a
// .sprite file giving its pixels per unit.
class LevelArt {
  public:
    static std::vector<ArtFile> TestRoom();
    // The stains the levels place: square pictures of dirt, transparent around the blot, in three
    // sizes (art/stains/<name>.png, found by the stains by name).
    static std::vector<ArtFile> Stains();
    // The finds that open the extras and the looks: a brass key on a ring (art/level/key) and a
    // ribbon rosette (art/level/rosette), each small and outlined so it reads on any floor.
    static std::vector<ArtFile> Pickups();
    // What changes a level by night and between its variants: a lamp's pool of light and a guard's
    // lantern (shown by night), the night's shade over the whole map, daylight through a window on
    // the floor (shown by day) and a table that may stand in a room or not.
    static std::vector<ArtFile> NightAndVariants();
};

} // namespace gloamwick::artgen
