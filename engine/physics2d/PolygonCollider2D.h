#pragma once
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine {

// One or more closed outlines (paths) in local space, moved by the offset. A path may be concave; it is
// cut into convex pieces for the simulation. Paths with fewer than three points take no part.
class PolygonCollider2D : public Collider2D {
  public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Growing adds empty paths; shrinking drops the last ones.
    void SetPathCount(int count);
    // Both throw std::out_of_range for an index outside 0..pathCount-1.
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, const std::vector<Vector2>& points);
    // Path 0; setting the points replaces every path with this one.
    std::vector<Vector2> points() const;
    void SetPoints(const std::vector<Vector2>& points);
    int GetTotalPointCount() const;

    void VisitFields(FieldVisitor& visitor) override;
    void BuildShapes(detail::ShapeSink& sink) const override;

  private:
    std::vector<std::vector<Vector2>> paths_;
};

} // namespace engine
