#pragma once
// How a collider hands its shapes to the physics world: it describes them in its own local space and
// the sink maps them into the frame of the body that will carry them. Engine types only.
#include "engine/math/Vector2.h"

#include <vector>

namespace engine::detail {

// A 2D affine map: p' = (a·x + b·y, c·x + d·y) + t.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    Vector2 t;

    Vector2 Apply(Vector2 p) const { return Vector2(a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y); }
    // Equal up to float noise: the frame of a child collider is recomputed from moving world positions.
    bool NearlyEquals(const Affine2& other) const;
};

// One convex piece, circle or segment, in the body's frame, ready for the simulation.
struct ShapeGeometry {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Polygon;
    std::vector<Vector2> points; // circle: the centre; polygon: counter-clockwise, convex, at most 8; edge: 2
    float radius = 0.0f;
};

class ShapeSink {
  public:
    explicit ShapeSink(const Affine2& frame) : frame_(frame) {}

    void AddCircle(Vector2 localCentre, float localRadius);
    // A simple closed outline of any winding, convex or not.
    void AddPolygon(const std::vector<Vector2>& localPoints);
    // An open line through the points.
    void AddEdgeChain(const std::vector<Vector2>& localPoints);

    std::vector<ShapeGeometry>& shapes() { return shapes_; }

  private:
    Affine2 frame_;
    std::vector<ShapeGeometry> shapes_;
};

} // namespace engine::detail
