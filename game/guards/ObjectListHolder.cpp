/*
 * Saves and loads a plain holder of scene references and clears its dead entries at awake.
 */
#include "game/guards/ObjectListHolder.h"

#include "engine/ClassRegistry.h"
#include "engine/Serialization.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_CLASS(ObjectListHolder, engine::MonoBehaviour) {}

void ObjectListHolder::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Number", Number);
    visitor.Field("Delay", Delay);
    visitor.Field("Objects", Objects);
    visitor.Field("Value", Value);
    visitor.Field("Places", Places);
}

void ObjectListHolder::Awake() {
    // Each list shrinks on its own, so the same index in Objects and Places may no longer belong
    // together afterwards.
    std::erase_if(Objects, [](const auto& entry) { return !entry; });
    std::erase_if(Places, [](const auto& entry) { return !entry; });
}

} // namespace gloamwick
