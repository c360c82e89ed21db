/*
 * Arranges the level's optional pieces in one pass. PruneAll takes the pieces by order, may remove
 * each one or its parts by chance, and moves the survivors that have slots to a free one, carrying
 * their parts along. Slots are shared state: a piece disarms the one it takes, so the order
 * decides who chooses first. Listeners and the pathfinding graph follow once every piece is
 * settled.
 */
#include "game/gameplay/level/LevelVariant.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Random.h"
#include "game/gameplay/motion/PlacementHandler.h"
#include "kits/pathfinding/AstarPath.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_CLASS(LevelVariant, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(LevelVariantPruner, engine::MonoBehaviour) {}

void LevelVariant::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("RandomRemoval", RandomRemoval);
    v.Field("RemoveParts", RemoveParts);
    v.Field("Chance", Chance);
    v.Field("Parts", Parts);
    v.Field("Order", Order);
    v.Field("Slots", Slots);
}

void LevelVariantPruner::Start() {
    PruneAll();
}

void LevelVariantPruner::PruneAll() {
    std::vector<LevelVariant*> pieces = engine::Object::FindObjectsOfType<LevelVariant>();
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const LevelVariant* a, const LevelVariant* b) { return a->Order < b->Order; });
    // Sorted ascending but walked backwards, so the highest order goes first; pieces of equal
    // order run in the reverse of the order they were found in.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        LevelVariant& piece = **it;
        engine::GameObject* object = piece.gameObject();
        if (piece.RandomRemoval) {
            // With a Chance of 0.3, a draw of 0.1 removes the piece and a draw of 0.7 keeps it.
            if (piece.Chance >= engine::Random::value()) {
                engine::Object::DestroyImmediate(object);
                continue;
            }
            if (piece.RemoveParts) {
                for (auto part = piece.Parts.rbegin(); part != piece.Parts.rend(); ++part)
                    if (*part) engine::Object::DestroyImmediate((*part)->gameObject());
            }
        }
        // A piece without slots stays where it is, whereas one whose slots are all taken is
        // removed below.
        if (piece.Slots.empty()) continue;
        std::vector<PlacementHandler*> free;
        for (const auto& slot : piece.Slots)
            if (slot && slot->Armed) free.push_back(slot.get());
        if (free.empty()) {
            engine::Object::DestroyImmediate(object);
            continue;
        }
        PlacementHandler& slot =
            *free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
        const engine::Vector3 from = object->transform()->position();
        std::vector<engine::Vector3> offsets;
        // Offsets are measured before the piece moves. An empty part still gets an entry, so the
        // indexes keep matching Parts.
        for (const auto& part : piece.Parts)
            offsets.push_back(part ? part->transform()->position() - from : engine::Vector3());
        object->transform()->SetPosition(slot.transform()->position());
        slot.Armed = false;
        slot.Apply(object);
        // Read again after Apply, so the parts follow any change it made to the position. A part 3
        // to the right of the piece ends 3 to the right of its new place.
        const engine::Vector3 to = object->transform()->position();
        for (std::size_t i = 0; i < piece.Parts.size(); ++i)
            if (piece.Parts[i]) piece.Parts[i]->transform()->SetPosition(to + offsets[i]);
    }
    for (engine::MonoBehaviour* behaviour : engine::Object::FindObjectsOfType<engine::MonoBehaviour>())
        if (auto* listener = dynamic_cast<IVariantsApplied*>(behaviour)) listener->OnVariantsApplied();
    // Scanned last, so the graph reflects the final arrangement and whatever the listeners
    // changed.
    if (pathfinding::AstarPath* graphs = pathfinding::AstarPath::active()) graphs->Scan();
}

} // namespace gloamwick
