#pragma once
#include "tools/artgen/PlayerArt.h"

namespace gloamwick::artgen {

// The night guards: the player's figure in a dark uniform with a red cap, and the animations a guard
// plays (its rounds, the chase, the reach that lands the blow).
class GuardArt {
  public:
    static CharacterSheet Sheet();
    static std::vector<ArtFile> Make() { return Sheet().Draw(); }
    // The hint bubble a noise shows: a pale ring of 4 units' radius with a soft edge, transparent
    // inside and out; the bubble grows it from nothing and fades it.
    static std::vector<ArtFile> NoiseRing();
};

} // namespace gloamwick::artgen
