#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// Starts the skeleton animation of its object at a random time of the animation playing on track 0,
// then goes: many copies of one animated prop (flames, plants) thus move out of step.
class RandomAnimationStart : public engine::MonoBehaviour {
  public:
    void Start() override;
};

} // namespace gloamwick
