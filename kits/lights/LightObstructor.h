#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "kits/lights/LightEdge.h"

#include <vector>

namespace lights {

// Casts shadows from the outline of the polygon or box collider on its object: every path of a
// polygon collider, or the box's four sides counter-clockwise, each closed, in world space and in
// the collider's own winding (only the sides that face a light stop it). It is in the kit's list
// while it is enabled; its edges follow its transform. A changed collider outline shows after
// `Rebuild`.
class LightObstructor : public engine::MonoBehaviour {
  public:
    const std::vector<LightEdge>& edges() const { return edges_; }
    // The box around the edges in world space.
    const engine::Rect& bounds() const { return bounds_; }

    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class LightSystem;
    // Rebuilds when the transform moved, turned or was scaled since the last build.
    void FollowTransform();

    std::vector<LightEdge> edges_;
    engine::Rect bounds_;
    engine::Vector3 builtPosition_;
    engine::Quaternion builtRotation_;
    engine::Vector3 builtScale_;
};

} // namespace lights
