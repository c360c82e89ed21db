#pragma once
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine {

// An open line through its points, in local space, moved by the offset. It has no inside: a point is
// never within it and a ray that starts on it does not count as starting inside.
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    // Fewer than two points leave the collider without a shape.
    void SetPoints(const std::vector<Vector2>& points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

    void VisitFields(FieldVisitor& visitor) override;
    void BuildShapes(detail::ShapeSink& sink) const override;

  private:
    std::vector<Vector2> points_{Vector2(-0.5f, 0.0f), Vector2(0.5f, 0.0f)};
};

} // namespace engine
