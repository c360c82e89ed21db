#pragma once
#include "engine/math/Vector2.h"
#include "kits/lights/LightEdge.h"

#include <span>
#include <vector>

namespace lights {

// The outline of the ground a light reaches: rays from its origin over its cone, each stopped by
// the nearest edge that faces the light or by the radius. Points are in world space, in
// counter-clockwise order from the cone's right border to its left one (for a full circle, once
// around from angle 0). The rays go at every corner of the edges in reach (just before, at and
// just after it, so shadows start at the corners) and along the rim at least every ArcStep degrees.
class LightOutline {
  public:
    // How far the drawn rim may stray inside the true arc, in world units.
    static constexpr float kRimTolerance = 0.005f;

    // The widest step along a rim of that radius that keeps within kRimTolerance, in degrees, from
    // 0.5 to 5.
    static float ArcStep(float radius);

    // `facing` is the cone's middle direction in degrees (0 along +x, counter-clockwise); a cone of
    // 360 or more is a full circle. A radius or cone of zero or less lights nothing.
    static void Compute(engine::Vector2 origin, float facing, float coneAngle, float radius,
                        std::span<const LightEdge> edges, std::vector<engine::Vector2>& outline);

    // The distance along the unit direction `dir` from `origin` to the nearest edge facing the
    // origin, or `radius` when none is nearer.
    static float CastRay(engine::Vector2 origin, engine::Vector2 dir, float radius,
                         std::span<const LightEdge> edges);
};

} // namespace lights
