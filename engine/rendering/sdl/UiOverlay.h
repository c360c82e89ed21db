#pragma once
#include "engine/rendering/DrawList.h"

namespace engine {

// The UI drawn over the cameras' pictures, until the UI has its canvas and rect transforms: each
// enabled UI graphic on an active object is placed in screen pixels, centred on its object's
// position (x right, y up from the bottom-left corner, as the on-screen touch controls are placed),
// in the order the graphics were made. An Image shows its sprite at the sprite's size in pixels
// times the object's scale; a Text and the text kit's label show their text with an em of the
// font's size in pixels times the object's scale. Colours take the canvas groups' alpha.
class UiOverlay {
  public:
    // The overlay of the scene as it stands, for a screen of `width` × `height` pixels; no items
    // when there is no UI graphic.
    static void Build(int width, int height, DrawList& out);
};

} // namespace engine
