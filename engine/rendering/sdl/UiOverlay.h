#pragma once
#include "engine/rendering/DrawList.h"

namespace engine {

// The UI drawn over the cameras' pictures, in screen pixels (x right, y up from the bottom-left
// corner). Graphics with a rect transform are drawn in their rectangles: canvas by canvas in
// sorting order, each canvas's graphics in hierarchy order. An Image stretches its sprite over the
// rectangle (kept in proportion with preserveAspect; a sliced image keeps its sprite's borders at
// their size; no sprite: a plain tinted rectangle); a text sits in its rectangle by its
// alignment, an em of its font size. Graphics without a rect transform (the on-screen touch
// controls) come first, centred on their object's position: an Image at its sprite's size in
// pixels times the object's scale, a text with an em of the font's size times the object's scale.
// Colours take the canvas groups' alpha.
class UiOverlay {
  public:
    // The overlay of the scene as it stands, for a screen of `width` × `height` pixels; no items
    // when there is no UI graphic.
    static void Build(int width, int height, DrawList& out);
    // The graphics of the world-space canvases whose object's layer is in `cullingMask`, laid out as
    // on a screen canvas in canvas units and carried into the world by each canvas's transform;
    // every item carries its canvas's sorting (layer, order, z, creation), canvas by canvas in that
    // order, each canvas's graphics in hierarchy order. Replaces what `out` held.
    static void BuildWorld(int cullingMask, std::vector<DrawItem>& out);
};

} // namespace engine
