#pragma once
#include "tools/artgen/ArtRecipes.h"

#include <vector>

namespace gloamwick::artgen {

// The speech bubble of the conversations: a pale rounded panel with a dark rim, drawn at the
// bubble's size (7.75 × 2 units), and the small round plate behind the continue prompt's icon.
class DialogueArt {
  public:
    static std::vector<ArtFile> Bubble();
};

} // namespace gloamwick::artgen
