/*
 * Computes where an object stands, the world box around it and the look of its draw item, keeping
 * no state between calls. ApplyMaterial expects an item that DrawCollector::Add has already
 * filled, because it takes the property block from there.
 */
#include "engine/rendering/RenderGeometry.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MaterialPropertyBlock.h"

#include <algorithm>

namespace engine {

Matrix4x4 RenderGeometry::LocalToWorld(const Transform& transform) {
    Matrix4x4 m =
        Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    // Each parent goes on the left, so it acts after everything below it. A child at x = 1 under a
    // parent at x = 10 with scale 2 ends up at 10 + 2 * 1 = 12.
    for (const Transform* p = transform.parent(); p != nullptr; p = p->parent())
        m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

Bounds RenderGeometry::TransformBounds(const Matrix4x4& m, const Bounds& local) {
    const Vector3 c = m.MultiplyPoint(local.center());
    const Vector3 e = local.extents();
    // Each world extent is the sum of the local extents carried by the absolute matrix entries.
    Vector3 extents;
    // Without the absolute values a rotation could yield negative extents. A quarter turn about z
    // takes extents (3, 1, 0) to (1, 3, 0), where the signed sum for x would be -1.
    for (int row = 0; row < 3; ++row) {
        const float v = std::abs(m(row, 0)) * e.x + std::abs(m(row, 1)) * e.y + std::abs(m(row, 2)) * e.z;
        extents[row] = v;
    }
    Bounds result;
    result.SetCenter(c);
    result.SetExtents(extents);
    return result;
}

void RenderGeometry::ApplyMaterial(DrawItem& item, const Material* material, Color rendererColor,
                                   const Texture2D* texture) {
    item.material = material;
    const MaterialProperties* block = item.propertyBlock != nullptr ? &item.propertyBlock->values() : nullptr;
    Color tint = Color::white();
    const Texture2D* mainTexture = nullptr;
    if (material != nullptr) {
        if (const Color* c = material->values().FindColor(Material::ColorId())) tint = *c;
        if (const auto* t = material->values().FindTexture(Material::MainTexId())) mainTexture = t->get();
    }
    if (block != nullptr) {
        // The block's colour replaces the material's; the two are not multiplied.
        if (const Color* c = block->FindColor(Material::ColorId())) tint = *c;
        if (const auto* t = block->FindTexture(Material::MainTexId()); t != nullptr && *t)
            mainTexture = t->get();
    }
    // Comes last so that it wins over both the material and the block.
    if (texture != nullptr) mainTexture = texture;
    item.color = rendererColor * tint;
    item.texture = mainTexture;
    item.pointFilter = mainTexture != nullptr && mainTexture->filterMode() == FilterMode::Point;
}

} // namespace engine
