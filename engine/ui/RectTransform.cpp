/*
 * Works out UI rectangles on demand from anchors, pivot, offset and size. Nothing is cached here,
 * so a change to an ancestor shows in the next call. The size comes from recursing up the parents
 * to the canvas root or to an object without a parent rect; points climb the same chain, and the
 * canvas and screen rectangles are built from both.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Rect WholeScreen(const GameObject& object) {
    if (const Canvas* canvas = Canvas::Of(object)) return canvas->canvasRect();
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return Vector2(a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y);
}
} // namespace

RectTransform* RectTransform::parentRect() const {
    const GameObject* parent = gameObject()->parentObject();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsCanvasRoot() const {
    return gameObject()->GetComponent<Canvas>() != nullptr;
}

// The size is the anchors' share of the parent plus sizeDelta_. In an 800 by 600 parent, anchors
// 0..1 in x and 0.5..0.5 in y with sizeDelta_ (-20, 50) give 780 by 50, and a centred pivot puts
// the lower corner at (-390, -25).
Rect RectTransform::rect() const {
    if (IsCanvasRoot()) return WholeScreen(*gameObject());
    const RectTransform* parent = parentRect();
    const Rect outer = parent != nullptr ? parent->rect() : WholeScreen(*gameObject());
    const Vector2 size((anchorMax_.x - anchorMin_.x) * outer.width + sizeDelta_.x,
                       (anchorMax_.y - anchorMin_.y) * outer.height + sizeDelta_.y);
    return Rect(Vector2(-pivot_.x * size.x, -pivot_.y * size.y), size);
}

Vector2 RectTransform::ToCanvas(Vector2 local) const {
    if (IsCanvasRoot()) return local;
    const RectTransform* parent = parentRect();
    const Rect outer = parent != nullptr ? parent->rect() : WholeScreen(*gameObject());
    // A parent's rectangle lies around its own pivot, so the anchors are measured from its min(),
    // not from (0, 0).
    const Vector2 reference =
        outer.min() + Lerp(anchorMin_, anchorMax_, pivot_) * outer.size() + anchoredPosition_;
    const Vector3 scale = transform()->localScale();
    const Vector2 inParent(local.x * scale.x + reference.x, local.y * scale.y + reference.y);
    return parent != nullptr ? parent->ToCanvas(inParent) : inParent;
}

Rect RectTransform::canvasRect() const {
    const Rect r = rect();
    // A negative scale swaps the two corners, so the lower and upper bounds are picked again after
    // the mapping.
    const Vector2 a = ToCanvas(r.min()), b = ToCanvas(r.max());
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Rect RectTransform::screenRect() const {
    const Canvas* canvas = Canvas::Of(*gameObject());
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const Rect r = canvasRect();
    return Rect(r.x * scale, r.y * scale, r.width * scale, r.height * scale);
}

void RectTransform::VisitFields(FieldVisitor& visitor) {
    Component::VisitFields(visitor);
    visitor.Field("anchorMin", anchorMin_);
    visitor.Field("anchorMax", anchorMax_);
    visitor.Field("pivot", pivot_);
    visitor.Field("anchoredPosition", anchoredPosition_);
    visitor.Field("sizeDelta", sizeDelta_);
}

GLOAMWICK_CLASS(RectTransform, Component) {}

} // namespace engine
