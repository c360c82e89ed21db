#pragma once
#include "engine/animation/AnimatorStateTransition.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;
class StateMachineBehaviour;

// A state of a layer: the clip it plays at its speed, its transitions in the order they are
// tested, and the state behaviours each animator gets its own instances of.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip; // none: a state that only waits (1 s long)
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;
    int nameHash = 0;     // of the name
    int fullPathHash = 0; // of "Layer.State"
};

} // namespace engine
