#pragma once
#include "tools/artgen/ArtRecipes.h"

#include <vector>

namespace gloamwick::artgen {

// The level's moving pieces, each an atlas page and a skeleton of one slot `body`:
//  - art/level/wall_piece: a one-unit stone block; `stand` (the block) and `collapse` (it cracks,
//    tumbles and lies as rubble, 0.6 s);
//  - art/level/gate: a barred gate two units wide and a quarter unit deep; `shut`, `open` and
//    `close` (0.4 s each way, through a half-open frame).
class LevelObjectArt {
  public:
    static std::vector<ArtFile> Make();
};

} // namespace gloamwick::artgen
