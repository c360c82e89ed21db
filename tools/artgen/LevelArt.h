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
};

} // namespace gloamwick::artgen
