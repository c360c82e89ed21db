/*
 * Exposes Value to field visitors; at run time CarriableObject::Drop overwrites it with the
 * palette's DropSetting.
 */
#include "game/gameplay/player/CarriedValue.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(CarriedValue, engine::MonoBehaviour) {}

void CarriedValue::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Value", Value);
}

} // namespace gloamwick
