#pragma once
#include "tools/artgen/ArtRecipes.h"

#include <vector>

namespace gloamwick::artgen {

// What the player touches: the prompt's background and its nine control icons (one per prompt
// type), and the interaction room's things: a lamp, a crate (standing and on its side), a bin, a hatch, a
// cupboard and a kettle. Each is a PNG with a .sprite file giving its pixels per unit. The door is a
// skeleton over one atlas page: its leaf shut, ajar and open, and its two swings.
class InteractionArt {
  public:
    static std::vector<ArtFile> Make();
};

} // namespace gloamwick::artgen
