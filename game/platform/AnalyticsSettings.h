#pragma once
#include "engine/Serialization.h"

#include <string>
#include <string_view>

namespace gloamwick {

// The game's settings for the analytics service: the application key the service knows the game by,
// and the distribution channel it is reported under. Content, in config/analytics.json.
struct AnalyticsSettings {
    static constexpr std::string_view kContentPath = "config/analytics.json";

    std::string AppKey;
    std::string Channel;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("AppKey", AppKey);
        v.Field("Channel", Channel);
    }

    // Reads the content file. Throws engine::ContentException naming the file and the key when the
    // file is missing, is not JSON, or leaves a value out or empty.
    static AnalyticsSettings Load();
};

} // namespace gloamwick
