/*
 * Turns collider outlines into circle, polygon and edge geometry in the space that frame_ maps to.
 * Each add call maps its points through frame_ first, so size and validity checks see the mapped
 * values, and then appends its results to shapes_. One call may append several shapes or none.
 */
#include "engine/physics2d/internal/ShapeSink.h"

#include "engine/physics2d/internal/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
constexpr int kMaxPolygonVertices = 8; // the simulation's limit
constexpr float kMinEdge = 0.005f;

bool Near(float x, float y) {
    // The tolerance grows with the larger magnitude but not below 1e-5: around 200 it is about
    // 0.002. NaN is near nothing.
    return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::max(std::fabs(x), std::fabs(y)));
}
} // namespace

bool Affine2::NearlyEquals(const Affine2& o) const {
    return Near(a, o.a) && Near(b, o.b) && Near(c, o.c) && Near(d, o.d) && Near(t.x, o.t.x) &&
           Near(t.y, o.t.y);
}

void ShapeSink::AddCircle(Vector2 localCentre, float localRadius) {
    // A circle cannot become an ellipse, so the larger axis stretch wins: with a = 2, d = 3 and b
    // = c = 0, radius 0.5 becomes 1.5.
    const float scale = std::max(std::hypot(frame_.a, frame_.c), std::hypot(frame_.b, frame_.d));
    const float radius = localRadius * scale;
    const Vector2 centre = frame_.Apply(localCentre);
    // The negated test also rejects a NaN radius.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y))
        return;
    ShapeGeometry shape;
    shape.kind = ShapeGeometry::Kind::Circle;
    shape.points = {centre};
    shape.radius = radius;
    shapes_.push_back(std::move(shape));
}

void ShapeSink::AddPolygon(const std::vector<Vector2>& localPoints) {
    std::vector<Vector2> mapped;
    mapped.reserve(localPoints.size());
    for (Vector2 p : localPoints)
        mapped.push_back(frame_.Apply(p));
    for (auto& piece : ConvexDecomposition::Decompose(mapped, kMaxPolygonVertices)) {
        ShapeGeometry shape;
        shape.kind = ShapeGeometry::Kind::Polygon;
        shape.points = std::move(piece);
        shapes_.push_back(std::move(shape));
    }
}

void ShapeSink::AddEdgeChain(const std::vector<Vector2>& localPoints) {
    // The chain stays open unless the caller repeats the first point; fewer than two points add
    // nothing.
    for (std::size_t i = 1; i < localPoints.size(); ++i) {
        const Vector2 a = frame_.Apply(localPoints[i - 1]), b = frame_.Apply(localPoints[i]);
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
            continue;
        if ((b - a).sqrMagnitude() < kMinEdge * kMinEdge) continue;
        ShapeGeometry shape;
        shape.kind = ShapeGeometry::Kind::Edge;
        shape.points = {a, b};
        shapes_.push_back(std::move(shape));
    }
}

} // namespace engine::detail
