#pragma once
#include <string>

namespace skeleton {

// A named event an animation fires at a time of its own, with optional values.
struct Event {
    std::string name;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    const std::string& Name() const { return name; }
};

} // namespace skeleton
