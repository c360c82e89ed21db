/*
 * Gathers the items of the leading tiers that a level reaches into one flat list, in tier order.
 */
#include "game/gameplay/level/TieredItemList.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(TieredItemList, engine::MonoBehaviour) {}

void TieredItemList::Tier::VisitFields(engine::FieldVisitor& v) {
    v.Field("Threshold", Threshold);
    v.Field("Items", Items);
}

void TieredItemList::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Tiers", Tiers);
}

std::vector<engine::GameObject*> TieredItemList::ItemsUpTo(int level) const {
    std::vector<engine::GameObject*> items;
    for (const Tier& tier : Tiers) {
        // Stopping here relies on the rising order. Thresholds 1, 3 and 5 at level 3 give the
        // first two tiers.
        if (tier.Threshold > level) break;
        // A reference whose object is gone is added as null, so callers must test the entries.
        for (const auto& item : tier.Items)
            items.push_back(item.get());
    }
    return items;
}

} // namespace gloamwick
