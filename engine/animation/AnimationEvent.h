#pragma once
#include <string>

namespace engine {

// A call a clip makes when its playback passes `time` (seconds): the method `functionName` of
// every component on the animator's object whose class method table has it.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

} // namespace engine
