#pragma once
#include "engine/math/Vector2.h"
#include "game/gameplay/motion/FacingDirection.h"

namespace gloamwick {

// Facings and their step vectors: components in {-1, 0, 1}, diagonals not normalised.
class GameDirection {
  public:
    // The facing's step vector; None, and any number outside 0..8, give (0, 0).
    static engine::Vector2 ToVector(FacingDirection direction);
    // Only an exact step vector names a facing (plain float equality, so -0 is 0); anything else,
    // a normalised diagonal included, is None. Callers round to steps first.
    static FacingDirection FromVector(engine::Vector2 vector);
};

} // namespace gloamwick
