#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The engine's languages, with the engine's numbers (the game maps some of them to its own).
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The member's name as the engine gives it ("English", "ChineseSimplified", "Unknown").
std::string_view ToString(SystemLanguage language);
// A member by its name, exactly as ToString writes it.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);
// The language of a locale or language code as the environment writes it: "de", "pt_BR.UTF-8",
// "zh_TW", "zh-Hans", "sr@latin". Chinese with a region or script gives the simplified or
// traditional member, plain "zh" gives Chinese; "C", "POSIX" and languages the engine does not
// list give Unknown. nullopt for a text that is not a code at all.
std::optional<SystemLanguage> SystemLanguageFromCode(std::string_view code);

} // namespace engine
