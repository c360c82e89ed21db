#pragma once
#include "engine/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Where a canvas draws: over the screen, or in the world among the sprites.
enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

// The root of a screen's UI: the rect transforms below it are laid out in canvas units over the
// whole screen. A canvas of reference resolution R scales to the screen by a factor between the
// width ratio and the height ratio, taken geometrically by `matchWidthOrHeight` (0: width, 1:
// height), so a page made for R keeps its proportions on a small or a wide screen. Canvases are
// drawn by `sortingOrder`, then in the order they were made; the graphics of one canvas in
// hierarchy order (later children over earlier ones).
//
// A world-space canvas (`renderMode` 2) is placed in the world by its object's transform instead:
// its rectangle is its rect transform's (`sizeDelta` around the `pivot`, in canvas units), and a
// canvas unit is a world unit times the object's scale (a scale of 0.01 makes 100 units one world
// unit). Its graphics are drawn into each camera's picture that sees its object's layer, sorted
// among the renderers by the canvas's `sortingLayerName`, `sortingOrder`, its z and its creation;
// the screen's pointers do not reach them.
class Canvas : public Behaviour {
  public:
    Canvas();

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    bool isWorldSpace() const { return renderMode_ == RenderMode::WorldSpace; }
    // A world-space canvas's sorting layer (the project's list); as a renderer's, an unknown name
    // is refused.
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int ResolvedSortingLayer() const;
    std::uint64_t drawSequence() const { return drawSequence_; }

    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels to a canvas unit for the screen as it is now (1 for an unusable reference; 1
    // in world space, where the transform scales).
    float scaleFactor() const;
    // The whole screen in canvas units, from the bottom-left corner; in world space the canvas's
    // own rectangle around its pivot.
    Rect canvasRect() const;

    // The canvas `object` is drawn on: the nearest enabled one on it or its parents, or nullptr.
    static Canvas* Of(const GameObject& object);
    // The enabled screen canvases that are their branch's own (a canvas below another draws with
    // the upper one), in the order they are drawn: by sorting order, then in the order they were
    // made.
    static std::vector<Canvas*> RootsInDrawOrder();
    // The enabled world-space canvases that are their branch's own, in the order they were made.
    static std::vector<Canvas*> WorldRoots();

    void VisitFields(FieldVisitor& visitor) override;

  private:
    Vector2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
    int sortingOrder_ = 0;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName_ = "Default";
    std::uint64_t drawSequence_ = 0;
};

} // namespace engine
