#pragma once
#include "engine/content/Application.h"
#include "engine/content/SystemLanguage.h"

#include <array>
#include <string>
#include <string_view>

namespace gloamwick {

// The language-specific pictures of the menus (LanguageSpriteLoader, LocalizedImages,
// LocalizedCounterText) follow the device, not the options: each compares the name of the device's
// system language with these names, exactly, and takes the first that matches. Names 1 to 9 mean the
// same to every component that knows them; name 10 only LocalizedImages knows and name 11 only
// LocalizedCounterText (the level pictures have an Italian set, the image rows a Traditional Chinese
// one).
inline constexpr std::array<std::string_view, 11> DeviceLanguageNames = {
    "English",            // 1
    "German",             // 2
    "ChineseSimplified",  // 3
    "Chinese",            // 4
    "French",             // 5
    "Spanish",            // 6
    "Russian",            // 7
    "Portuguese",         // 8
    "Polish",             // 9
    "ChineseTraditional", // 10
    "Italian",            // 11
};

// The number (1 to 11) of the name, 0 when it is none of them.
constexpr int DeviceLanguageNumber(std::string_view name) {
    for (std::size_t i = 0; i < DeviceLanguageNames.size(); ++i)
        if (DeviceLanguageNames[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

// The device's system language as the engine names it ("German", "ChineseSimplified", "Unknown").
inline std::string DeviceLanguageName() {
    return std::string(engine::ToString(engine::Application::systemLanguage()));
}

} // namespace gloamwick
