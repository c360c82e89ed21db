#pragma once
#include "engine/rendering/DrawList.h"

namespace engine {

// Handed to each renderer while a camera's draw list is built: the renderer adds what it draws,
// and the collector stamps the renderer's sorting on each item.
class DrawCollector {
  public:
    // With a view, what lies wholly outside it is left out (see SeesQuad).
    explicit DrawCollector(std::vector<DrawItem>& items, const CameraView* view = nullptr);

    // A new item carrying the renderer's sorting; the renderer fills in the rest.
    DrawItem& Add(const Renderer& renderer, DrawItem::Kind kind, float depth);

    // Whether any of a quad (world corners) may show in the camera's view: false only when it lies
    // wholly beyond one edge. A renderer asks before it makes the item, so what is culled costs
    // little more than its corners.
    bool SeesQuad(const std::array<Vector3, 4>& corners) const;

    // Whether a world box (x and y) lies surely outside the view: then SeesQuad of anything inside
    // the box is false too, so a renderer that keeps its world box skips the corner maths. Near an
    // edge, or with a turned camera, it answers false and leaves the answer to SeesQuad.
    bool SurelyOutside(float minX, float minY, float maxX, float maxY) const;

  private:
    std::vector<DrawItem>& items_;
    const CameraView* view_;
    // The view's rectangle in world space, with a margin, when the camera is not turned.
    bool axisAligned_ = false;
    float viewMinX_ = 0, viewMinY_ = 0, viewMaxX_ = 0, viewMaxY_ = 0;
};

} // namespace engine
