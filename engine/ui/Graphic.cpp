/*
 * Passes the graphic's tint to the field visitor, after the fields of the base class.
 */
#include "engine/ui/Graphic.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace engine {

void Graphic::VisitFields(FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("color", color_);
}

GLOAMWICK_CLASS(Graphic, MonoBehaviour) {}

} // namespace engine
