#include "game/gameplay/interaction/InteractionSensor.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(InteractionSensor, engine::MonoBehaviour) {}

void InteractionSensor::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("CarrySlot", CarrySlot);
    v.Field("UseSlot", UseSlot);
}

} // namespace gloamwick
