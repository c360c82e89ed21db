/*
 * Describes an open line to the physics world as a chain of edges, reporting point changes through
 * the base class.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/physics2d/internal/ShapeSink.h"

namespace engine {

GLOAMWICK_CLASS(EdgeCollider2D, Collider2D) {}

void EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
    // The points are copied, so later changes to the caller's list have no effect here.
    points_ = points;
    ShapeChanged();
}

void EdgeCollider2D::VisitFields(FieldVisitor& visitor) {
    Collider2D::VisitFields(visitor);
    visitor.Field("points", points_);
}

void EdgeCollider2D::BuildShapes(detail::ShapeSink& sink) const {
    // The offset is applied to a copy, leaving the stored points as they were set.
    std::vector<Vector2> moved;
    moved.reserve(points_.size());
    for (Vector2 p : points_)
        moved.push_back(p + offset());
    sink.AddEdgeChain(moved);
}

} // namespace engine
