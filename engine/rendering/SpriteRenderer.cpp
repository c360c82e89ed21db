#include "engine/rendering/SpriteRenderer.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/DrawCollector.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderGeometry.h"
#include "engine/rendering/Shader.h"

namespace engine {

GLOAMWICK_CLASS(SpriteRenderer, Renderer) {}

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(DefaultMaterial());
}

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        m->SetName("Sprites-Default");
        return m;
    }();
    return material;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Renderer::bounds();
    Bounds local = sprite_->bounds();
    // A flip mirrors the picture about its pivot.
    Vector3 c = local.center();
    if (flipX_) c.x = -c.x;
    if (flipY_) c.y = -c.y;
    local.SetCenter(c);
    return RenderGeometry::TransformBounds(RenderGeometry::LocalToWorld(*transform()), local);
}

void SpriteRenderer::CollectDrawItems(DrawCollector& collector) const {
    if (!sprite_ || !sprite_->texture()) return;
    const Sprite& s = *sprite_;
    const Texture2D& texture = *s.texture();
    const Rect r = s.rect();
    const Vector2 pivot = s.pivot();
    const float ppu = s.pixelsPerUnit();
    const float fx = flipX_ ? -1.0f : 1.0f;
    const float fy = flipY_ ? -1.0f : 1.0f;
    const float x0 = -pivot.x / ppu * fx, x1 = (r.width - pivot.x) / ppu * fx;
    const float y0 = -pivot.y / ppu * fy, y1 = (r.height - pivot.y) / ppu * fy;
    const Matrix4x4 m = RenderGeometry::LocalToWorld(*transform());
    const std::array<Vector3, 4> corners = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x1, y0, 0}),
                                            m.MultiplyPoint({x1, y1, 0}), m.MultiplyPoint({x0, y1, 0})};
    if (!collector.SeesQuad(corners)) return;

    DrawItem& item = collector.Add(*this, DrawItem::Kind::Quad, m(2, 3));
    item.corners = corners;
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    const float u0 = r.x / w, u1 = (r.x + r.width) / w, v0 = r.y / h, v1 = (r.y + r.height) / h;
    item.uvs = {Vector2(u0, v0), Vector2(u1, v0), Vector2(u1, v1), Vector2(u0, v1)};
    RenderGeometry::ApplyMaterial(item, sharedMaterial().get(), color_, &texture);
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("sprite", sprite_);
    v.Field("color", color_);
    v.Field("flipX", flipX_);
    v.Field("flipY", flipY_);
}

} // namespace engine
