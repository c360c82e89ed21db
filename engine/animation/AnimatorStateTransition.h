#pragma once
#include <string>
#include <vector>

namespace engine {

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// One test of a transition: a bool or trigger is set (If) or clear (IfNot); a float or int is
// greater or less than the threshold; an int equals it or not.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    int parameterIndex = -1; // the controller's index of the parameter, set when the controller is built
};

// A way out of a state (or out of any state). It is taken when all its conditions hold and, with
// an exit time, once the state's normalized time has reached it. It is instant: the destination
// starts at `offset` (normalized) in the frame the transition is taken. Triggers it tests are
// consumed when it is taken.
struct AnimatorStateTransition {
    std::string destination;
    int destinationIndex = -1; // index into the layer's states, set when the controller is built
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = false; // any-state transitions only
};

} // namespace engine
