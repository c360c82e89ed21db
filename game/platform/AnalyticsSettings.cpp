#include "game/platform/AnalyticsSettings.h"

#include "engine/content/ArgumentException.h"
#include "engine/content/ContentException.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/JsonUtility.h"

namespace gloamwick {

AnalyticsSettings AnalyticsSettings::Load() {
    const std::string path(kContentPath);
    const std::string text = engine::ContentFolder::ReadText(path);
    AnalyticsSettings settings;
    try {
        engine::JsonUtility::FromJsonOverwrite(text, settings);
    } catch (const engine::ArgumentException& e) {
        throw engine::ContentException(path, "", e.what());
    }
    // The reader passes over misspelt keys and values of the wrong kind; both end up here.
    if (settings.AppKey.empty()) throw engine::ContentException(path, "AppKey", "expected a non-empty text");
    if (settings.Channel.empty())
        throw engine::ContentException(path, "Channel", "expected a non-empty text");
    return settings;
}

} // namespace gloamwick
