/*
 * Adds the label's text, under the key "text", to the fields its graphic base visits.
 */
#include "kits/text/TextLabel.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace textkit {

void TextLabel::VisitFields(engine::FieldVisitor& visitor) {
    engine::Graphic::VisitFields(visitor);
    visitor.Field("text", text_);
}

GLOAMWICK_CLASS(TextLabel, engine::Graphic) {}

} // namespace textkit
