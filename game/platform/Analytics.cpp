/*
 * Forwards the start to the SDK, which copies the C strings into its record, so the caller's
 * strings need not outlive the call.
 */
#include "game/platform/Analytics.h"

#include "game/platform/AnalyticsSdk.h"

namespace gloamwick {

void Analytics::StartWithAppKeyAndChannel(const std::string& appKey, const std::string& channel) {
    AnalyticsSdk::SetWrapperTypeAndVersion(kWrapperType, kWrapperVersion);
    AnalyticsSdk::UMCommonSetAppkeyAndChannel(appKey.c_str(), channel.c_str());
    AnalyticsSdk::SetScenarioType();
}

} // namespace gloamwick
