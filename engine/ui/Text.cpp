#include "engine/ui/Text.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace engine {

void Text::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    visitor.Field("text", text_);
}

GLOAMWICK_CLASS(Text, Graphic) {}

} // namespace engine
