#pragma once
#include "game/localisation/Language.h"

#include <string>
#include <string_view>

namespace gloamwick {

// The game shows every table text in capitals. The casing follows the text's own language, not the
// machine's locale: German ß becomes SS, Polish and Portuguese accents and Cyrillic letters keep their
// capital forms. A number outside the languages cases like English. The text is UTF-8.
std::string UpperCaseText(std::string_view text, Language language);

} // namespace gloamwick
