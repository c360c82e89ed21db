#pragma once
#include <string>

namespace gloamwick {

// The game's binding of the analytics SDK.
class Analytics {
  public:
    // The binding's own name and version, as the SDK wants to know them.
    static constexpr const char* kWrapperType = "Cpp";
    static constexpr const char* kWrapperVersion = "1.0";

    // Starts the service: the wrapper, then the key and the channel, then the scenario.
    static void StartWithAppKeyAndChannel(const std::string& appKey, const std::string& channel);
};

} // namespace gloamwick
