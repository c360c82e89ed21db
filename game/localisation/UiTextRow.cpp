/*
 * Reads the column names from the generated table data, so no row stores them.
 */
#include "game/localisation/UiTextRow.h"

#include "game/localisation/TextTableData.h"

namespace gloamwick {

std::span<const std::string_view> UiTextRow::ColumnNames() const {
    return UiTextTableData().ColumnNames;
}

} // namespace gloamwick
