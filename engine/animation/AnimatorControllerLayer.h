#pragma once
#include "engine/animation/AnimatorState.h"

#include <string>
#include <vector>

namespace engine {

// A state machine of a controller. Layers are evaluated in order; a later layer's values win
// where two layers animate the same property.
struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorStateTransition> anyStateTransitions; // tested before the state's own
};

} // namespace engine
