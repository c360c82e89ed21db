#pragma once
#include "engine/Asset.h"
#include "engine/content/Texture2D.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {

class FieldVisitor;

// The edges of a sprite that a sliced UI image keeps at their size while the middle stretches, in
// pixels from each side of the sprite's rect.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    void VisitFields(FieldVisitor& visitor);
};

// A rectangle of a texture drawn as one picture, placed around its pivot, with pixelsPerUnit
// pixels to a world unit. Content gives one as a PNG (the whole texture, pivot in the centre, 100
// pixels per unit) or as a .sprite file:
//   {"texture": {"asset": "textures/sheet.png"}, "rect": {"x": 0, "y": 0, "width": 16, "height": 16},
//    "pivot": {"x": 0.5, "y": 0.5}, "pixelsPerUnit": 32,
//    "border": {"left": 4, "bottom": 4, "right": 4, "top": 4}}
class Sprite : public Asset {
  public:
    // `pivot` is given relative to the rect (0..1 across it). ArgumentException for a missing
    // texture, a rect outside it or pixelsPerUnit that is not above 0.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    // In pixels from the rect's bottom-left corner, as the engine gives it.
    Vector2 pivot() const { return pivotPixels_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // In world units around the pivot; flat (no depth).
    Bounds bounds() const;
    const SpriteBorder& border() const { return border_; }
    // ArgumentException when a side is negative or the two sides of an axis overlap.
    void SetBorder(const SpriteBorder& border);

  private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivotPixels_;
    float pixelsPerUnit_ = 100.0f;
    SpriteBorder border_;
};

} // namespace engine
