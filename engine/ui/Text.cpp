/*
 * Passes the label's fields to the visitor and then brings the numbers into range.
 */
#include "engine/ui/Text.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Font.h"

namespace engine {

void Text::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    visitor.Field("text", text_);
    visitor.Field("font", font_);
    visitor.Field("fontSize", fontSize_);
    visitor.Field("alignment", alignment_);
    // Visited values bypass the setters, so they go through them here: size 0 becomes 1, alignment
    // 9 becomes 4.
    SetFontSize(fontSize_);
    SetAlignment(alignment_);
}

GLOAMWICK_CLASS(Text, Graphic) {}

} // namespace engine
