#include "game/gameplay/player/CarriableObject.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(CarriableObject, Interactable) {}

void CarriableObject::Consume() {
    engine::Object::Destroy(gameObject());
}

void CarriableObject::VisitFields(engine::FieldVisitor& v) {
    Interactable::VisitFields(v);
    v.Field("Weight", Weight);
}

} // namespace gloamwick
