#pragma once
#include "tools/artgen/ArtRecipes.h"

#include <vector>

namespace gloamwick::artgen {

// The menus' pieces: a panel and an entry frame, sliced (their .sprite files give the borders
// that keep their rims sharp at any size), a slider bar and the menu's dusk backdrop.
class UiArt {
  public:
    static std::vector<ArtFile> Menus();
    // The level-select pages: a thumbnail per story level (the room seen from above in the level's
    // own colours), the lock over a closed page and the badge of a level played through.
    static std::vector<ArtFile> LevelSelect();
};

} // namespace gloamwick::artgen
