#pragma once
#include "engine/math/Color.h"

#include <vector>

namespace engine {

class Material;

// The camera image effects the back ends draw: each is a pass over the camera's finished picture,
// chosen by the name of its material's shader, with the material's values. The same maths serves
// the window and the screenshots, so both show the same picture.
//
// - "Hidden/GrayScale": each pixel towards its luminance by `_Amount` (0 unchanged, 1 grey).
// - "Hidden/ColorCorrection": the saturation `_Saturation` (0 grey, as the grey scale at 1; 1
//   unchanged; above 1 stronger, clamped).
// - "Hidden/Vortex": the picture twisted round (`_CenterX`, `_CenterY`) (viewport units, from the
//   bottom-left corner) within the ellipse of radii (`_RadiusX`, `_RadiusY`) (viewport units): a
//   pixel at a distance d (1 at the ellipse) shows the picture turned by `_Angle` × (1 − d)²
//   degrees about the centre, anticlockwise for a positive angle; outside the ellipse nothing moves.
class ImageEffectPass {
  public:
    // Whether the back ends draw the material's pass.
    static bool Knows(const Material& material);
    // Runs the pass over `pixels` (`width` × `height`, top row first); false, leaving them as they
    // are, for a material whose pass the back ends do not know.
    static bool Apply(const Material& material, std::vector<Color32>& pixels, int width, int height);

    // Luminance of a colour (0..255 channels).
    static float Luminance(Color32 c);
};

} // namespace engine
