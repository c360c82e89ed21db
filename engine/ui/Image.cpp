/*
 * Passes the image's sprite and drawing options to the field visitor, after the tint that Graphic
 * visits.
 */
#include "engine/ui/Image.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace engine {

void Image::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    visitor.Field("sprite", sprite_);
    visitor.Field("type", type_);
    visitor.Field("preserveAspect", preserveAspect_);
    visitor.Field("fillCenter", fillCenter_);
}

GLOAMWICK_CLASS(Image, Graphic) {}

} // namespace engine
