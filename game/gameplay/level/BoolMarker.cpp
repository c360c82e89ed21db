/*
 * Registers a marker component and passes its single flag to the field visitor after the base
 * class's fields.
 */
#include "game/gameplay/level/BoolMarker.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(BoolMarker, engine::MonoBehaviour) {}

void BoolMarker::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Flag", Flag);
}

} // namespace gloamwick
