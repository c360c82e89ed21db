/*
 * Stores polygon outlines and turns them into physics shapes. Each setter edits paths_ and then
 * calls ShapeChanged, while BuildShapes reads the same list and gives the sink one polygon per
 * path, moved by the offset. Indexed access is checked first, so a bad index throws before
 * anything changes.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/physics2d/internal/ShapeSink.h"

#include <stdexcept>
#include <string>

namespace engine {

GLOAMWICK_CLASS(PolygonCollider2D, Collider2D) {}

namespace {
void CheckIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw std::out_of_range("Path " + std::to_string(index) + " does not exist (the collider has " +
                                std::to_string(count) + ")");
}
} // namespace

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count is treated as 0, since the cast to size_t would turn -1 into a huge size.
    paths_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    CheckIndex(index, pathCount());
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& points) {
    CheckIndex(index, pathCount());
    paths_[static_cast<std::size_t>(index)] = points;
    ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::points() const {
    return paths_.empty() ? std::vector<Vector2>{} : paths_[0];
}

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& points) {
    // Leaves exactly one path, even when the list is empty, so GetPath(0) is valid afterwards.
    paths_.assign(1, points);
    ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
    std::size_t total = 0;
    for (const auto& path : paths_)
        total += path.size();
    return static_cast<int>(total);
}

void PolygonCollider2D::VisitFields(FieldVisitor& visitor) {
    Collider2D::VisitFields(visitor);
    visitor.Field("paths", paths_);
}

void PolygonCollider2D::BuildShapes(detail::ShapeSink& sink) const {
    const Vector2 shift = offset();
    std::vector<Vector2> moved;
    for (const auto& path : paths_) {
        // Clearing keeps the capacity, so one buffer serves each path and paths_ itself stays
        // unshifted.
        moved.clear();
        for (Vector2 p : path)
            moved.push_back(p + shift);
        sink.AddPolygon(moved);
    }
}

} // namespace engine
