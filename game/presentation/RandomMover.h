#pragma once
#include "engine/math/Vector3.h"
#include "game/presentation/RandomLegs.h"

namespace gloamwick {

// Wanders for good inside a sphere around where it started, leg after leg.
class RandomMover : public RandomLegs {
  public:
    engine::Vector3 Origin;
    engine::Vector3 Target;

    void Start() override;

  private:
    void NextLeg();
};

} // namespace gloamwick
