/*
 * Describes a rectangular collider to the physics world as one four-cornered polygon. Changing the
 * size reports a shape change through the base class, and BuildShapes then supplies the corners.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/physics2d/internal/ShapeSink.h"

#include <cmath>

namespace engine {

GLOAMWICK_CLASS(BoxCollider2D, Collider2D) {}

void BoxCollider2D::SetSize(Vector2 size) {
    // A NaN or infinite component rejects the whole size and keeps the old one.
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::VisitFields(FieldVisitor& visitor) {
    Collider2D::VisitFields(visitor);
    visitor.Field("size", size_);
}

void BoxCollider2D::BuildShapes(detail::ShapeSink& sink) const {
    // A negative size is stored as given but built as its mirror image, so -2 yields a half extent
    // of 1.
    const Vector2 half(std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f);
    const Vector2 c = offset();
    sink.AddPolygon({c + Vector2(-half.x, -half.y), c + Vector2(half.x, -half.y), c + Vector2(half.x, half.y),
                     c + Vector2(-half.x, half.y)});
}

} // namespace engine
