#pragma once
#include <string>

namespace gloamwick {

// The languages of the game. The number is what the settings record stores; it is not the column
// of the text tables, which have their own order (see `TextColumnOf`).
enum class Language : int {
    German = 0,
    English = 1,
    Spanish = 2,
    French = 3,
    Polish = 4,
    Portuguese = 5,
    Russian = 6,
    ChineseSimplified = 7,
    ChineseTraditional = 8,
};

// The column of the user-interface and dialogue tables (`LanguageTextRow`) that holds the language's
// texts. A stored language number outside the enumeration reads the English column.
constexpr int TextColumnOf(Language language) {
    switch (language) {
    case Language::English:
        return 0;
    case Language::French:
        return 1;
    case Language::German:
        return 2;
    case Language::Spanish:
        return 3;
    case Language::Russian:
        return 4;
    case Language::Portuguese:
        return 5;
    case Language::Polish:
        return 6;
    case Language::ChineseSimplified:
        return 7;
    case Language::ChineseTraditional:
        return 8;
    }
    return 0;
}

// The member's name ("German", "ChineseSimplified"), for log lines; a number outside the enumeration
// is written as its digits.
inline std::string LanguageName(Language language) {
    switch (language) {
    case Language::German:
        return "German";
    case Language::English:
        return "English";
    case Language::Spanish:
        return "Spanish";
    case Language::French:
        return "French";
    case Language::Polish:
        return "Polish";
    case Language::Portuguese:
        return "Portuguese";
    case Language::Russian:
        return "Russian";
    case Language::ChineseSimplified:
        return "ChineseSimplified";
    case Language::ChineseTraditional:
        return "ChineseTraditional";
    }
    return std::to_string(static_cast<int>(language));
}

} // namespace gloamwick
