#pragma once
#include "engine/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class GameObject;

// The root of a screen's UI: the rect transforms below it are laid out in canvas units over the
// whole screen. A canvas of reference resolution R scales to the screen by a factor between the
// width ratio and the height ratio, taken geometrically by `matchWidthOrHeight` (0: width, 1:
// height), so a page made for R keeps its proportions on a small or a wide screen. Canvases are
// drawn by `sortingOrder`, then in the order they were made; the graphics of one canvas in
// hierarchy order (later children over earlier ones).
class Canvas : public Behaviour {
  public:
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels to a canvas unit for the screen as it is now (1 for an unusable reference).
    float scaleFactor() const;
    // The whole screen in canvas units, from the bottom-left corner.
    Rect canvasRect() const;

    // The canvas `object` is drawn on: the nearest enabled one on it or its parents, or nullptr.
    static Canvas* Of(const GameObject& object);
    // The enabled canvases that are their branch's own (a canvas below another draws with the upper
    // one), in the order they are drawn: by sorting order, then in the order they were made.
    static std::vector<Canvas*> RootsInDrawOrder();

    void VisitFields(FieldVisitor& visitor) override;

  private:
    Vector2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
    int sortingOrder_ = 0;
};

} // namespace engine
