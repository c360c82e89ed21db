/*
 * Collects pointers to tables it does not own, skipping null and repeated ones; ClearAll empties
 * each table but leaves it registered.
 */
#include "game/core/StaticRegistry.h"

#include <algorithm>

namespace gloamwick {

std::vector<StaticRegistry::Table*>& StaticRegistry::Tables() {
    static std::vector<Table*> tables;
    return tables;
}

void StaticRegistry::Register(Table* table) {
    if (table != nullptr && std::find(Tables().begin(), Tables().end(), table) == Tables().end())
        Tables().push_back(table);
}

void StaticRegistry::ClearAll() {
    for (Table* table : Tables())
        table->Clear();
}

} // namespace gloamwick
