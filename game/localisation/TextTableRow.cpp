/*
 * Looks up and prints columns only through the virtual ColumnNames, ColumnCount and Column, so a
 * row type supplies just those three.
 */
#include "game/localisation/TextTableRow.h"

#include <cstddef>

namespace gloamwick {

std::string_view TextTableRow::ColumnByName(std::string_view name) const {
    const std::span<const std::string_view> names = ColumnNames();
    // If two columns share a name, the first one wins.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return Column(static_cast<int>(i));
    return {};
}

std::string TextTableRow::ToString() const {
    const std::span<const std::string_view> names = ColumnNames();
    std::string text;
    for (int i = 0; i < ColumnCount(); ++i) {
        // A row with more columns than names still prints them all.
        const std::string_view name = static_cast<std::size_t>(i) < names.size() ? names[i] : "?";
        text.append(name).append(": ").append(Column(i)).append("\n");
    }
    return text;
}

} // namespace gloamwick
