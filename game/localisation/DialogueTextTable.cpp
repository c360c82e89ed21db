/*
 * Keeps the dialogue texts in one constant table, a function-local static made from the dialogue
 * data.
 */
#include "game/localisation/DialogueTextTable.h"

namespace gloamwick {

DialogueTextTable::DialogueTextTable() : TextTable("DialogueTextTable", DialogueTextTableData()) {}

const DialogueTextTable& DialogueTextTable::Instance() {
    static const DialogueTextTable table;
    return table;
}

} // namespace gloamwick
