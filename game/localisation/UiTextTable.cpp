/*
 * Builds the table in a function-local static, so concurrent first calls construct it once.
 */
#include "game/localisation/UiTextTable.h"

namespace gloamwick {

UiTextTable::UiTextTable() : TextTable("UiTextTable", UiTextTableData()) {}

const UiTextTable& UiTextTable::Instance() {
    static const UiTextTable table;
    return table;
}

} // namespace gloamwick
