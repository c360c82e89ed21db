/*
 * Answers a text id from the installed source, or from the English table while none is set. A
 * source's text is returned untouched, so the source has to do its own upper-casing.
 */
#include "game/input/LocalizedText.h"

#include "game/localisation/UiTextTable.h"

#include <cctype>

namespace gloamwick {

namespace {
LocalizedText::Source& CurrentSource() {
    static LocalizedText::Source source;
    return source;
}
} // namespace

std::string LocalizedText::Get(int id) {
    if (const Source& source = CurrentSource()) return source(id);
    std::string text = UiTextTable::Instance().GetRow(static_cast<UiTextKey>(id)).English;
    // Works byte by byte; the unsigned cast is needed because toupper is undefined for negative
    // char values.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void LocalizedText::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

} // namespace gloamwick
