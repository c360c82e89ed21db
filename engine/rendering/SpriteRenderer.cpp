/*
 * Turns a sprite, its flips and its object's transform into a world quad, and that quad into draw
 * items. Culling and drawing both go through the same cached quad, so whichever asks first after a
 * change pays for the corners and the other reuses them. Drawing adds an optional shadow item,
 * then the sprite itself, with either its own texture or the picture cut by a mask. Code that
 * changes the sprite or a flip must also report the changed box, as the setters and the field
 * visit do.
 */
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
#include "engine/rendering/SpriteMasking.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

GLOAMWICK_CLASS(SpriteRenderer, Renderer) {}

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(DefaultMaterial());
}

// Built on the first call and handed out by shared pointer from then on, so a change to this
// material reaches every renderer that still holds it.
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

// Needs a sprite: both callers test for one first. The flips are part of the comparison, so their
// setters need not clear `made`. The transform test relies on a change count that grows: a
// hierarchy changed at 7 is still covered by a quad made at 7, but not one changed at 8.
const SpriteRenderer::WorldQuad& SpriteRenderer::Quad() const {
    WorldQuad& q = quad_;
    const Transform& t = *transform();
    if (q.made && q.sprite == sprite_.get() && q.flipX == flipX_ && q.flipY == flipY_ &&
        t.hierarchyChangedAt() <= q.madeAt)
        return q;
    const Sprite& s = *sprite_;
    const Rect r = s.rect();
    const Vector2 pivot = s.pivot();
    const float ppu = s.pixelsPerUnit();
    const float fx = flipX_ ? -1.0f : 1.0f;
    const float fy = flipY_ ? -1.0f : 1.0f;
    // The pivot is in pixels from the region's corner. Width 100, pivot 20 and 100 pixels per unit
    // give -0.2 to 0.8, or 0.2 to -0.8 when flipped. The corners keep their order, so unchanged
    // texture coordinates come out mirrored.
    const float x0 = -pivot.x / ppu * fx, x1 = (r.width - pivot.x) / ppu * fx;
    const float y0 = -pivot.y / ppu * fy, y1 = (r.height - pivot.y) / ppu * fy;
    const Matrix4x4 m = RenderGeometry::LocalToWorld(t);
    q.corners = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x1, y0, 0}), m.MultiplyPoint({x1, y1, 0}),
                 m.MultiplyPoint({x0, y1, 0})};
    q.depth = m(2, 3);
    q.minX = q.maxX = q.corners[0].x;
    q.minY = q.maxY = q.corners[0].y;
    q.boxUsable = true;
    for (const Vector3& c : q.corners) {
        q.minX = std::min(q.minX, c.x), q.maxX = std::max(q.maxX, c.x);
        q.minY = std::min(q.minY, c.y), q.maxY = std::max(q.maxY, c.y);
        // Checked apart from the minimum and maximum because those can hide a NaN: a comparison
        // with NaN is false, so a bad later corner would leave a box that looks valid.
        q.boxUsable = q.boxUsable && std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z);
    }
    q.madeAt = Transform::changeCount();
    q.sprite = sprite_.get();
    q.flipX = flipX_, q.flipY = flipY_;
    q.made = true;
    return q;
}

bool SpriteRenderer::WorldCullBox(CullBox& box) const {
    if (!sprite_ || !sprite_->texture()) return false;
    const WorldQuad& quad = Quad();
    if (!quad.boxUsable) return false;
    box = {quad.minX, quad.minY, quad.maxX, quad.maxY};
    return true;
}

void SpriteRenderer::CollectDrawItems(DrawCollector& collector) const {
    if (!sprite_ || !sprite_->texture()) return;
    const WorldQuad& quad = Quad();
    const std::array<Vector3, 4>& corners = quad.corners;
    if (!collector.SeesQuad(corners)) return;
    const Sprite& s = *sprite_;
    const Texture2D& texture = *s.texture();
    const Rect r = s.rect();
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    const float u0 = r.x / w, u1 = (r.x + r.width) / w, v0 = r.y / h, v1 = (r.y + r.height) / h;
    const std::array<Vector2, 4> uvs = {Vector2(u0, v0), Vector2(u1, v0), Vector2(u1, v1), Vector2(u0, v1)};
    const Material* material = sharedMaterial().get();

    // A shadowed sprite's silhouette goes first, in the shadow colour, moved by the offset.
    if (material != nullptr && material->shader() && material->shader()->FindProperty("_ShadowColor")) {
        const Vector3 offset(material->GetFloat("_ShadowOffsetX"), material->GetFloat("_ShadowOffsetY"), 0);
        // This item is filled completely before the next Add, so nothing here depends on the
        // reference outliving that call.
        DrawItem& shadow = collector.Add(*this, DrawItem::Kind::Quad, quad.depth);
        for (std::size_t i = 0; i < 4; ++i)
            shadow.corners[i] = corners[i] + offset;
        shadow.uvs = uvs;
        RenderGeometry::ApplyMaterial(shadow, material, Color::white(), &texture);
        const Color tint = material->GetColor("_ShadowColor");
        // Set after ApplyMaterial so that this colour stays. The sprite's own alpha fades its
        // shadow too: 0.5 on a shadow alpha of 0.5 gives 0.25.
        shadow.color = Color(tint.r, tint.g, tint.b, tint.a * color_.a);
    }
    // A masked sprite draws its picture as cut by the mask, made for it.
    const std::shared_ptr<Texture2D> masked =
        material != nullptr ? SpriteMasking::MaskedPicture(*this, s, *material, corners) : nullptr;
    DrawItem& item = collector.Add(*this, DrawItem::Kind::Quad, quad.depth);
    item.corners = corners;
    // The cut picture holds just the sprite's region, so it is shown whole; the texture's
    // coordinates would pick a part of that part.
    item.uvs =
        masked ? std::array<Vector2, 4>{Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)} : uvs;
    RenderGeometry::ApplyMaterial(item, material, color_, masked ? masked.get() : &texture);
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("sprite", sprite_);
    v.Field("color", color_);
    v.Field("flipX", flipX_);
    v.Field("flipY", flipY_);
    // The visitor is handed the fields themselves and may write them without the setters, so the
    // quad is dropped and the box reported once all have been visited.
    quad_.made = false;
    BoxChanged();
}

} // namespace engine
