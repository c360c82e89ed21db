/*
 * Holds a line's points and style and turns them into a single Line draw item. Points are stored
 * as given and carried into world space only when bounds or draw items are asked for, so a line in
 * object space follows its transform.
 */
#include "engine/rendering/LineRenderer.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/rendering/DrawCollector.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderGeometry.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

GLOAMWICK_CLASS(LineRenderer, Renderer) {}

// A negative count empties the line; a smaller one drops points from the end and keeps the rest.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer.SetPosition: index " + std::to_string(index) + " outside " +
                                std::to_string(positionCount()) + " points");
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer.GetPosition: index " + std::to_string(index) + " outside " +
                                std::to_string(positionCount()) + " points");
    return positions_[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Renderer::bounds();
    const Matrix4x4 m = useWorldSpace_ ? Matrix4x4::identity() : RenderGeometry::LocalToWorld(*transform());
    // The box starts at the first point, not at the origin, which would otherwise be taken in too.
    Bounds b(m.MultiplyPoint(positions_[0]), Vector3());
    for (const Vector3& p : positions_)
        b.Encapsulate(m.MultiplyPoint(p));
    // The wider end is used for the whole box, wherever along the line it lies.
    b.Expand(std::max(startWidth_, endWidth_));
    return b;
}

void LineRenderer::CollectDrawItems(DrawCollector& collector) const {
    if (positions_.size() < 2) return;
    worldPoints_.resize(positions_.size());
    if (useWorldSpace_) {
        worldPoints_ = positions_;
    } else {
        const Matrix4x4 m = RenderGeometry::LocalToWorld(*transform());
        for (std::size_t i = 0; i < positions_.size(); ++i)
            worldPoints_[i] = m.MultiplyPoint(positions_[i]);
    }
    DrawItem& item = collector.Add(*this, DrawItem::Kind::Line, worldPoints_[0].z);
    // The item points at worldPoints_ and holds no copy, so the vector is a member that outlives
    // this call and must not change until the list is drawn.
    item.points = &worldPoints_;
    item.startWidth = startWidth_;
    item.endWidth = endWidth_;
    item.loop = loop_;
    // The material's tint applies to both ends.
    RenderGeometry::ApplyMaterial(item, sharedMaterial().get(), Color::white());
    // item.color still holds the material's tint here. The end colour has to be worked out first,
    // as the next line overwrites that tint with the start colour.
    item.endColor = endColor_ * item.color;
    item.color = startColor_ * item.color;
}

void LineRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("positions", positions_);
    v.Field("startWidth", startWidth_);
    v.Field("endWidth", endWidth_);
    v.Field("startColor", startColor_);
    v.Field("endColor", endColor_);
    v.Field("useWorldSpace", useWorldSpace_);
    v.Field("loop", loop_);
}

} // namespace engine
