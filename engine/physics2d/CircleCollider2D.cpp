/*
 * Describes a circular collider to the physics world, reporting radius changes through the base
 * class.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/physics2d/internal/ShapeSink.h"

#include <cmath>

namespace engine {

GLOAMWICK_CLASS(CircleCollider2D, Collider2D) {}

void CircleCollider2D::SetRadius(float radius) {
    // NaN or infinity leaves the old radius in place.
    if (!std::isfinite(radius)) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::VisitFields(FieldVisitor& visitor) {
    Collider2D::VisitFields(visitor);
    visitor.Field("radius", radius_);
}

void CircleCollider2D::BuildShapes(detail::ShapeSink& sink) const {
    // The stored radius may be negative; the shape uses its absolute value.
    sink.AddCircle(offset(), std::fabs(radius_));
}

} // namespace engine
