#pragma once
#include "engine/math/Vector3.h"
#include "game/presentation/RandomLegs.h"

namespace gloamwick {

// Wobbles for good, turn after turn: each turn goes to random Euler angles (degrees) of its sphere.
// The angles are absolute, not offsets from the rotation it started with.
class RandomRotator : public RandomLegs {
  public:
    engine::Vector3 TargetAngles;

    void Start() override;

  private:
    void NextTurn();
};

} // namespace gloamwick
