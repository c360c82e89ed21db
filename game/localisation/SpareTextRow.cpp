/*
 * Keeps one row's texts in named strings and reaches them by index through kColumns, which the
 * constructor and Column share, so both agree on the column order.
 */
#include "game/localisation/SpareTextRow.h"

#include "game/localisation/TextTableData.h"
#include "game/localisation/TrimText.h"

namespace gloamwick {

SpareTextRow::SpareTextRow(std::span<const std::string_view, kColumnCount> texts) {
    for (int i = 0; i < kColumnCount; ++i)
        this->*kColumns[i] = TrimText(texts[i]);
}

// An index outside 0 to 4 answers an empty view. Other views point into this row's strings and
// must not outlive it.
std::string_view SpareTextRow::Column(int index) const {
    if (index < 0 || index >= kColumnCount) return {};
    return this->*kColumns[index];
}

std::span<const std::string_view> SpareTextRow::ColumnNames() const {
    return SpareTextTableData().ColumnNames;
}

} // namespace gloamwick
