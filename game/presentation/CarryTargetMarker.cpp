/*
 * Registers the three component classes behind the carry markers and adds a marker's target to the
 * visited fields, after the base class's own.
 */
#include "game/presentation/CarryTargetMarker.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(CarryTarget, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(CarryTargetMarker, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(CarryMarkerPool, engine::MonoBehaviour) {}

void CarryTargetMarker::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("Target", Target);
}

} // namespace gloamwick
