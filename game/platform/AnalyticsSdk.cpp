/*
 * Appends each SDK call to one shared list that Calls exposes, and empties that list when the
 * engine resets.
 */
#include "game/platform/AnalyticsSdk.h"

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace gloamwick {
namespace {

std::vector<AnalyticsSdk::Call>& Record() {
    static std::vector<AnalyticsSdk::Call> calls;
    // The static's initialiser runs once, so the reset hook is added on first use and not again
    // with each call. The hook needs no capture because the list is static too.
    static const bool hooked = [] {
        engine::Engine::AddHook(engine::FramePhase::Reset, [] { calls.clear(); });
        return true;
    }();
    (void)hooked;
    return calls;
}

// Building a std::string from a null pointer is undefined, so null is recorded as empty text.
std::string Text(const char* text) {
    return text != nullptr ? text : "";
}

} // namespace

void AnalyticsSdk::SetWrapperTypeAndVersion(const char* wrapperType, const char* wrapperVersion) {
    Record().push_back({"SetWrapperTypeAndVersion", {Text(wrapperType), Text(wrapperVersion)}});
}

void AnalyticsSdk::UMCommonSetAppkeyAndChannel(const char* appKey, const char* channel) {
    Record().push_back({"UMCommonSetAppkeyAndChannel", {Text(appKey), Text(channel)}});
    engine::Debug::Log("Analytics: started on channel \"" + Text(channel) + "\" with the application key " +
                       Shortened(Text(appKey)));
}

void AnalyticsSdk::SetScenarioType() {
    Record().push_back({"SetScenarioType", {}});
}

// The reference is to the live list: later calls extend it and a reset empties it.
const std::vector<AnalyticsSdk::Call>& AnalyticsSdk::Calls() {
    return Record();
}

std::string AnalyticsSdk::Shortened(const std::string& appKey) {
    const std::string length = "(" + std::to_string(appKey.size()) + " characters)";
    // A short key would be given away by its first four characters.
    if (appKey.size() < 12) return "**** " + length;
    // The key "abcdefghijkl" becomes "abcd**** (12 characters)".
    return appKey.substr(0, 4) + "**** " + length;
}

} // namespace gloamwick
