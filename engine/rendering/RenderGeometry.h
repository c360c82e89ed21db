#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/rendering/DrawList.h"
#include "engine/rendering/Matrix4x4.h"

namespace engine {

class Material;
class Texture2D;
class Transform;

// The arithmetic renderers share while they build their draw items.
class RenderGeometry {
  public:
    // The object's place in the world: the local position, rotation and scale of each transform
    // up to the root, applied in turn.
    static Matrix4x4 LocalToWorld(const Transform& transform);
    // The world box around a local box carried through the matrix.
    static Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);
    // Material, texture and tint of an item: the property block's values win over the
    // material's; the tint is `rendererColor` times the "_Color" in effect. `texture`, when given,
    // replaces the material's main texture (a sprite's own picture).
    static void ApplyMaterial(DrawItem& item, const Material* material, Color rendererColor,
                              const Texture2D* texture = nullptr);
};

} // namespace engine
