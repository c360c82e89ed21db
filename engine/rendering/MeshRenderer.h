#pragma once
#include "engine/rendering/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on its object: submesh i with material i (submeshes without a
// material are not drawn). Skeletons draw through one.
class MeshRenderer : public Renderer {
  public:
    Bounds bounds() const override;
    void CollectDrawItems(DrawCollector& collector) const override;
};

} // namespace engine
