/*
 * Turns language names and locale codes into SystemLanguage values, and values back into names.
 * One table is indexed by the enum's number and serves both name directions; the other pairs
 * lower-case codes with languages. A locale text is split at its first separator, then its
 * language part is checked, lower-cased and looked up. Chinese leaves that path, since a script or
 * region chooses between three members. Text not shaped like a code gives nullopt, while a
 * well-formed code without an entry gives Unknown.
 */
#include "engine/content/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

// The position of a name is its enum number, so the order must follow SystemLanguage exactly:
// English is 10 there and kNames[10] here. A new member needs its name at the same index and a
// larger array size. With too few names the last entries would be empty views, which an empty name
// would then match in SystemLanguageFromName.
constexpr std::array<std::string_view, 43> kNames = {"Afrikaans",
                                                     "Arabic",
                                                     "Basque",
                                                     "Belarusian",
                                                     "Bulgarian",
                                                     "Catalan",
                                                     "Chinese",
                                                     "Czech",
                                                     "Danish",
                                                     "Dutch",
                                                     "English",
                                                     "Estonian",
                                                     "Faroese",
                                                     "Finnish",
                                                     "French",
                                                     "German",
                                                     "Greek",
                                                     "Hebrew",
                                                     "Hungarian",
                                                     "Icelandic",
                                                     "Indonesian",
                                                     "Italian",
                                                     "Japanese",
                                                     "Korean",
                                                     "Latvian",
                                                     "Lithuanian",
                                                     "Norwegian",
                                                     "Polish",
                                                     "Portuguese",
                                                     "Romanian",
                                                     "Russian",
                                                     "SerboCroatian",
                                                     "Slovak",
                                                     "Slovenian",
                                                     "Spanish",
                                                     "Swedish",
                                                     "Thai",
                                                     "Turkish",
                                                     "Ukrainian",
                                                     "Vietnamese",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Unknown"};

// ISO 639 codes of the engine's languages (two letters, and the three-letter ones in use).
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"eng", SystemLanguage::English},      {"fra", SystemLanguage::French},
    {"deu", SystemLanguage::German},       {"spa", SystemLanguage::Spanish},
    {"por", SystemLanguage::Portuguese},   {"rus", SystemLanguage::Russian},
    {"pol", SystemLanguage::Polish},       {"zho", SystemLanguage::Chinese},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, and a char above 127 can be negative.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// False means either that the text is empty or that some byte is not a letter.
bool AllLetters(std::string_view text) {
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !text.empty();
}

// Searches the lower-cased remainder for marks instead of splitting it, so separators may stay in:
// "_TW" becomes "_tw", which contains "tw".
SystemLanguage Chinese(std::string_view rest) {
    // What follows "zh": a script (Hans, Hant) or a region (CN, SG, TW, HK, MO).
    const std::string r = Lower(rest);
    if (r.find("hant") != std::string::npos || r.find("tw") != std::string::npos ||
        r.find("hk") != std::string::npos || r.find("mo") != std::string::npos)
        return SystemLanguage::ChineseTraditional;
    if (r.find("hans") != std::string::npos || r.find("cn") != std::string::npos ||
        r.find("sg") != std::string::npos)
        return SystemLanguage::ChineseSimplified;
    // No mark was found, as for plain "zh", whose remainder is empty.
    return SystemLanguage::Chinese;
}

} // namespace

std::string_view ToString(SystemLanguage language) {
    // A negative value becomes a huge index here, so the single comparison below catches numbers
    // out of range on both sides.
    const auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

// The comparison is case-sensitive, so "english" finds nothing. "Unknown" is itself in the table
// and gives SystemLanguage::Unknown, which a caller can tell from nullopt.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

std::optional<SystemLanguage> SystemLanguageFromCode(std::string_view code) {
    // This must come before the length check: "C" is too short and "POSIX" too long for a language
    // code, so both would end as nullopt.
    if (code == "C" || code == "POSIX" || code.starts_with("C.")) return SystemLanguage::Unknown;
    // language[_territory][.codeset][@modifier], or language[-script][-region].
    std::string_view language = code.substr(0, code.find_first_of("_-.@"));
    // For "pt_BR.UTF-8" the language is "pt" and the rest "_BR.UTF-8", separator included. Without
    // a separator the language is the entire text and the rest is empty.
    const std::string_view rest = code.substr(language.size());
    // Refuses empty text and plain words such as "english".
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return std::nullopt;
    // Checks the characters but not the order of the parts; "en_US:fr" fails at the colon.
    for (char c : rest)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' && c != '@')
            return std::nullopt;
    // The codes are compared in lower case, so "EN_us" is looked up as "en".
    const std::string lower = Lower(language);
    if (lower == "zh" || lower == "zho") {
        // The codeset and modifier say nothing of the script.
        return Chinese(rest.substr(0, rest.find_first_of(".@")));
    }
    // Several codes may lead to one language: "no", "nb" and "nn" give Norwegian. No code is
    // listed twice, so the order of the rows does not matter.
    for (const auto& [c, value] : kCodes)
        if (c == lower) return value;
    return SystemLanguage::Unknown;
}

} // namespace engine
