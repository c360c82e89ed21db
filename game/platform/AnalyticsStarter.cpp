/*
 * Loads the settings when the scene starts, then passes key and channel to Analytics; a content
 * error ends the start before any SDK call is made.
 */
#include "game/platform/AnalyticsStarter.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/content/ContentException.h"
#include "game/platform/Analytics.h"
#include "game/platform/AnalyticsSettings.h"

namespace gloamwick {

GLOAMWICK_CLASS(AnalyticsStarter, engine::MonoBehaviour) {}

void AnalyticsStarter::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("AppKey", AppKey);
}

void AnalyticsStarter::Start() {
    AnalyticsSettings settings;
    try {
        settings = AnalyticsSettings::Load();
    } catch (const engine::ContentException& e) {
        engine::Debug::LogError(std::string("Analytics: not started: ") + e.what());
        return;
    }
    // The scene's key replaces only the settings' key. The channel still comes from the content
    // file, so that file must load even when the scene has its own key.
    Analytics::StartWithAppKeyAndChannel(AppKey.empty() ? settings.AppKey : AppKey, settings.Channel);
}

} // namespace gloamwick
