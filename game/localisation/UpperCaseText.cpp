#include "game/localisation/UpperCaseText.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>
#include <unicode/utypes.h>

namespace gloamwick {
namespace {

// The locale whose casing rules apply to the language's texts.
const char* LocaleOf(Language language) {
    switch (language) {
    case Language::German:
        return "de";
    case Language::English:
        return "en";
    case Language::Spanish:
        return "es";
    case Language::French:
        return "fr";
    case Language::Polish:
        return "pl";
    case Language::Portuguese:
        return "pt";
    case Language::Russian:
        return "ru";
    case Language::ChineseSimplified:
        return "zh_Hans";
    case Language::ChineseTraditional:
        return "zh_Hant";
    }
    return "en";
}

} // namespace

std::string UpperCaseText(std::string_view text, Language language) {
    std::string upper;
    icu::StringByteSink<std::string> sink(&upper, static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    icu::CaseMap::utf8ToUpper(LocaleOf(language), 0,
                              icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, nullptr,
                              status);
    // The generator lets only valid UTF-8 into the tables, so this is a text from elsewhere; showing it
    // as it is beats showing nothing.
    if (U_FAILURE(status)) return std::string(text);
    return upper;
}

} // namespace gloamwick
