/*
 * Stores nine trimmed texts through a table of member pointers, so filling and reading share one
 * column order: texts[2] goes to German and Column(2) returns it.
 */
#include "game/localisation/LanguageTextRow.h"

#include "game/localisation/TrimText.h"

namespace gloamwick {

LanguageTextRow::LanguageTextRow(std::span<const std::string_view, kColumnCount> texts) {
    for (int i = 0; i < kColumnCount; ++i)
        this->*kColumns[i] = TrimText(texts[i]);
}

std::string_view LanguageTextRow::Column(int index) const {
    // An index outside 0 to 8 gives an empty text.
    if (index < 0 || index >= kColumnCount) return {};
    return this->*kColumns[index];
}

} // namespace gloamwick
