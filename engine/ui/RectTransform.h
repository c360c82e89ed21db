#pragma once
#include "engine/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

// Where a UI object sits in its parent's rectangle: its two anchors (0..1 across the parent),
// the pivot (0..1 across its own rectangle), the pivot's offset from the anchors' reference point
// (`anchoredPosition`) and what the size adds to the anchors' span (`sizeDelta`), in canvas units.
// With both anchors at one point the rectangle is `sizeDelta` big; with anchors at the parent's
// corners it stretches with the parent. The parent is the rect transform of the parent object;
// without one (or on the canvas's own object) the rectangle is the canvas's whole screen. The
// object's local scale scales its rectangle and its children about its pivot. The object's
// Transform is left as it is: the UI is placed by its rect transforms alone.
class RectTransform : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }

    // The rectangle around the pivot, in the object's own canvas units (the pivot at the origin).
    Rect rect() const;
    // The rectangle on its canvas, scales applied (canvas units from the bottom-left corner).
    Rect canvasRect() const;
    // The rectangle on the screen in pixels from the bottom-left corner.
    Rect screenRect() const;
    // A point of the object's own space (pivot at the origin) on its canvas.
    Vector2 ToCanvas(Vector2 local) const;

    // The rect transform of the parent object, or nullptr.
    RectTransform* parentRect() const;

    void VisitFields(FieldVisitor& visitor) override;

  private:
    // Whether this object is its canvas's root: its rectangle is the whole screen.
    bool IsCanvasRoot() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
};

} // namespace engine
