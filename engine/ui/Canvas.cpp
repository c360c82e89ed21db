#include "engine/ui/Canvas.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Serialization.h"
#include "engine/rendering/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = std::isnan(match) ? 0.5f : std::clamp(match, 0.0f, 1.0f);
}

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f) || w <= 0 || h <= 0) return 1.0f;
    const float logWidth = std::log2(w / referenceResolution_.x);
    const float logHeight = std::log2(h / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Object::FindObjectsOfType<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) continue;
        const GameObject* parent = canvas->gameObject()->parentObject();
        if (parent != nullptr && Canvas::Of(*parent) != nullptr) continue;
        canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return canvases;
}

Rect Canvas::canvasRect() const {
    const float scale = scaleFactor();
    return Rect(0, 0, static_cast<float>(Screen::width()) / scale,
                static_cast<float>(Screen::height()) / scale);
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const GameObject* go = &object; go != nullptr; go = go->parentObject())
        for (Canvas* canvas : go->GetComponents<Canvas>())
            if (canvas->enabled()) return canvas;
    return nullptr;
}

void Canvas::VisitFields(FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("referenceResolution", referenceResolution_);
    visitor.Field("matchWidthOrHeight", match_);
    visitor.Field("sortingOrder", sortingOrder_);
    SetMatchWidthOrHeight(match_);
}

GLOAMWICK_CLASS(Canvas, Behaviour) {}

} // namespace engine
