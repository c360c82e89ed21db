#pragma once
#include <string>
#include <vector>

namespace gloamwick {

// The analytics service's SDK as far as the game uses it: the three calls of the start. Nothing is sent
// anywhere here; the calls are recorded, and the start writes one line to the log, with the
// application key shortened so that it never appears in a log.
class AnalyticsSdk {
  public:
    struct Call {
        std::string function;
        std::vector<std::string> arguments;
        bool operator==(const Call&) const = default;
    };

    static void SetWrapperTypeAndVersion(const char* wrapperType, const char* wrapperVersion);
    static void UMCommonSetAppkeyAndChannel(const char* appKey, const char* channel);
    static void SetScenarioType();

    // Every call since the start of the run (or the last engine reset), in order.
    static const std::vector<Call>& Calls();
    // The key as the log shows it: its first four characters and its length.
    static std::string Shortened(const std::string& appKey);
};

} // namespace gloamwick
