#pragma once
#include "engine/math/Vector3.h"

namespace lights {

// One edge of an obstructor's outline in world space, in the outline's own winding. Only the side
// that faces a light (the edge running clockwise around it) stops the light and a guard's sight.
struct LightEdge {
    engine::Vector3 start;
    engine::Vector3 end;
};

} // namespace lights
