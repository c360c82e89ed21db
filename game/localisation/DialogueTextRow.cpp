/*
 * Reads the column names from the shared dialogue data, so rows store none.
 */
#include "game/localisation/DialogueTextRow.h"

#include "game/localisation/TextTableData.h"

namespace gloamwick {

std::span<const std::string_view> DialogueTextRow::ColumnNames() const {
    return DialogueTextTableData().ColumnNames;
}

} // namespace gloamwick
