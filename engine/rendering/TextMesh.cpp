/*
 * Hands a world text's values to a field visitor, the base component's fields first and then its
 * own, each under a fixed name.
 */
#include "engine/rendering/TextMesh.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Font.h"

namespace engine {

GLOAMWICK_CLASS(TextMesh, Component) {}

void TextMesh::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("text", text_);
    v.Field("font", font_);
    v.Field("color", color_);
    v.Field("characterSize", characterSize_);
    v.Field("anchor", anchor_);
}

} // namespace engine
