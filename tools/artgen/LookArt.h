#pragma once
#include "tools/artgen/ArtRecipes.h"

#include <string>
#include <vector>

namespace gloamwick::artgen {

// The looks of the levels: for each group of levels a floor, a wall block and a few props that lie on
// the floor as decor (art/level/<look>/). The floor is a 4 × 4 unit picture that repeats edge to edge;
// `floor.sprite` shows it whole and `floor_<w>x<h>.sprite` its top-left w × h units, for the last
// column and row of a map that is not a whole number of pictures across. The level tool lays them
// out (docs/art.md lists the looks).
class LookArt {
  public:
    static std::vector<ArtFile> Looks();
    // The people who speak in the conversations, standing and facing down
    // (art/speakers/<name>.png and .sprite), drawn as the player and the guards are.
    static std::vector<ArtFile> Speakers();
    // The guards' liveries of the later groups: the guard's page drawn again in other colours
    // (art/guard/guard_<livery>.png) and a material that puts it in place of the guard's page
    // (guard_<livery>.mat), as the player's looks do.
    static std::vector<ArtFile> Liveries();
};

} // namespace gloamwick::artgen
