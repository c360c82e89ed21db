/*
 * Decides which canvases are roots, in what order the screen ones are drawn and how large each
 * drawing area is. A walk up the hierarchy finds the canvas an object belongs to, and the same
 * walk begun at a canvas's parent tells whether that canvas is a root. Screen canvases derive
 * their size from the current screen and a scale factor worked out on each call, so nothing needs
 * refreshing after a resize. World canvases take theirs from the rect transform.
 */
#include "engine/ui/Canvas.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ProjectSettings.h"
#include "engine/Serialization.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
// The branch's own canvas: no enabled canvas above it.
bool IsRoot(const Canvas& canvas) {
    if (!canvas.isActiveAndEnabled()) return false;
    // The search begins at the parent, since beginning at the canvas's own object would find the
    // canvas itself.
    const GameObject* parent = canvas.gameObject()->parentObject();
    return parent == nullptr || Canvas::Of(*parent) == nullptr;
}
} // namespace

// Sorted among the renderers by creation, as they are.
Canvas::Canvas() : drawSequence_(RenderSystem::NextSequence()) {}

void Canvas::SetSortingLayerName(std::string name) {
    if (ProjectSettings::SortingLayerIndex(name) < 0) {
        Debug::LogError("Canvas of \"" + (gameObject() != nullptr ? gameObject()->name() : std::string()) +
                        "\": there is no sorting layer \"" + name + "\"; it stays on \"" + sortingLayerName_ +
                        "\"");
        return;
    }
    sortingLayerName_ = std::move(name);
}

int Canvas::ResolvedSortingLayer() const {
    const int index = ProjectSettings::SortingLayerIndex(sortingLayerName_);
    // A name missing from the project's list falls back to the first layer, so callers never get a
    // negative index.
    return index < 0 ? 0 : index;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // NaN would pass through std::clamp, so it becomes an even mix of width and height.
    match_ = std::isnan(match) ? 0.5f : std::clamp(match, 0.0f, 1.0f);
}

float Canvas::scaleFactor() const {
    if (isWorldSpace()) return 1.0f;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The negated comparisons also catch NaN; without this test a zero size would send log2 to
    // infinity.
    if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f) || w <= 0 || h <= 0) return 1.0f;
    const float logWidth = std::log2(w / referenceResolution_.x);
    const float logHeight = std::log2(h / referenceResolution_.y);
    // Mixing logarithms gives a geometric mean: a 2560x720 screen with a 1280x720 reference has
    // logs 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41, where a plain average would give
    // 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Object::FindObjectsOfType<Canvas>())
        if (!canvas->isWorldSpace() && IsRoot(*canvas)) canvases.push_back(canvas);
    // The sort must be stable so that canvases of equal sorting order keep the order in which they
    // were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return canvases;
}

std::vector<Canvas*> Canvas::WorldRoots() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Object::FindObjectsOfType<Canvas>())
        if (canvas->isWorldSpace() && IsRoot(*canvas)) canvases.push_back(canvas);
    return canvases;
}

Rect Canvas::canvasRect() const {
    if (isWorldSpace()) {
        const RectTransform* rect = GetComponent<RectTransform>();
        const Vector2 size = rect != nullptr ? rect->sizeDelta() : Vector2(100.0f, 100.0f);
        const Vector2 pivot = rect != nullptr ? rect->pivot() : Vector2(0.5f, 0.5f);
        // The origin is the pivot, so a 200x100 canvas with its pivot at (0.5, 0.5) starts at
        // (-100, -50).
        return Rect(Vector2(-pivot.x * size.x, -pivot.y * size.y), size);
    }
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
    visitor.Field("renderMode", renderMode_);
    // Content can carry a number the enum does not name, such as 1, so the mode is checked once it
    // has been read.
    if (renderMode_ != RenderMode::ScreenSpaceOverlay && renderMode_ != RenderMode::WorldSpace)
        throw std::invalid_argument("renderMode " + std::to_string(static_cast<int>(renderMode_)) +
                                    ": a canvas draws over the screen (0) or in the world (2)");
    visitor.Field("sortingLayerName", sortingLayerName_);
    // Content naming a layer the project does not have is a content error, not a silent Default.
    if (ProjectSettings::SortingLayerIndex(sortingLayerName_) < 0)
        throw std::invalid_argument("there is no sorting layer \"" + sortingLayerName_ + "\"");
    // The field was read straight into the member; passing it through the setter applies the
    // limits, so a loaded 3 becomes 1.
    SetMatchWidthOrHeight(match_);
}

GLOAMWICK_CLASS(Canvas, Behaviour) {}

} // namespace engine
