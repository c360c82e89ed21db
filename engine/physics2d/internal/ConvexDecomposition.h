#pragma once
#include "engine/math/Vector2.h"

#include <vector>

namespace engine::detail {

// Cuts a simple polygon (either winding, concave or not) into convex pieces the simulation accepts:
// counter-clockwise, at most `maxVertices` corners, no sliver thinner than the simulation can hold.
// Repeated and collinear corners are dropped first. A path that crosses itself gives the pieces that
// could be cut from it before the crossing got in the way.
class ConvexDecomposition {
  public:
    static std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& outline, int maxVertices);
    // Whether the simulation can take this convex piece as it stands.
    static bool IsUsableConvex(const std::vector<Vector2>& piece);
    static float SignedArea(const std::vector<Vector2>& points);
};

} // namespace engine::detail
