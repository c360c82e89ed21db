/*
 * Hands out one shared spare table, a local static built at the first Instance call.
 */
#include "game/localisation/SpareTextTable.h"

namespace gloamwick {

SpareTextTable::SpareTextTable() : TextTable("SpareTextTable", SpareTextTableData()) {}

const SpareTextTable& SpareTextTable::Instance() {
    static const SpareTextTable table;
    return table;
}

} // namespace gloamwick
