#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>

namespace engine {

class Material;
class Renderer;
class Sprite;
class Texture2D;

// Sprites cut by a mask texture, worked out here so that every render back end draws them as plain
// textured quads. A sprite is masked when its material's shader declares "_MaskTex" and the
// material holds a texture there: each pixel of the sprite keeps its alpha times the mask's alpha
// where the pixel lies in the world's x–y plane, the mask coordinates being
//   uv = turn(−"_MaskRotation") · (x, y) × "_MaskTex" scale + "_MaskTex" offset,
// transparent outside 0..1. The cut picture is kept per renderer and made again when any of that
// changes, and forgotten once its renderer has not drawn for a while.
class SpriteMasking {
  public:
    // The sprite's region cut by the mask (drawn with texture coordinates 0..1), or nullptr when the
    // sprite is not masked.
    static std::shared_ptr<Texture2D> MaskedPicture(const Renderer& renderer, const Sprite& sprite,
                                                    const Material& material,
                                                    const std::array<Vector3, 4>& corners);
};

} // namespace engine
