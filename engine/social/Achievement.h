#pragma once
#include <string>

namespace engine {

// One achievement of the local user as the platform keeps it. Progress is a percentage: 100 or more
// is complete.
struct Achievement {
    std::string id;
    double percentCompleted = 0.0;
    bool completed = false;

    bool operator==(const Achievement&) const = default;
};

} // namespace engine
