/*
 * Turns an object's text and mesh into draw items. Both come from components on the same object,
 * looked up on each call; one object can yield a text item followed by an item for each submesh
 * that has triangles and a material slot. The items hold plain pointers to the mesh, text and
 * font, which therefore have to outlive the use of the draw list.
 */
#include "engine/rendering/MeshRenderer.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/rendering/DrawCollector.h"
#include "engine/rendering/Font.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/RenderGeometry.h"
#include "engine/rendering/TextMesh.h"

namespace engine {

GLOAMWICK_CLASS(MeshRenderer, Renderer) {}

// Only the mesh counts here: an object with text and no mesh gets the base class's bounds.
Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh()) return Renderer::bounds();
    return RenderGeometry::TransformBounds(RenderGeometry::LocalToWorld(*transform()),
                                           filter->sharedMesh()->bounds());
}

void MeshRenderer::CollectDrawItems(DrawCollector& collector) const {
    // A TextMesh's text is drawn by its object's renderer, in the renderer's sorting.
    if (const TextMesh* text = GetComponent<TextMesh>(); text != nullptr && !text->text().empty()) {
        const Matrix4x4 localToWorld = RenderGeometry::LocalToWorld(*transform());
        // The depth is the object's world z, and larger depths draw first. The reference is good
        // only until the next Add, which may move the items.
        DrawItem& item = collector.Add(*this, DrawItem::Kind::Text, localToWorld(2, 3));
        item.localToWorld = localToWorld;
        const auto& materials = sharedMaterials();
        // Has to run before the texture is cleared, since it sets the texture itself. With no
        // materials it gets null, and the text colour is then multiplied by white unless a
        // property block holds a colour.
        RenderGeometry::ApplyMaterial(item, materials.empty() ? nullptr : materials.front().get(),
                                      text->color());
        item.texture = nullptr; // glyphs come from the font, not from the material's texture
        item.text = &text->text();
        item.font = text->font().get();
        item.textSize = text->characterSize() * static_cast<float>(Font::kDefaultSize);
        item.textAnchor = static_cast<int>(text->anchor());
    }
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) return;
    const Mesh& mesh = *filter->sharedMesh();
    const Matrix4x4 localToWorld = RenderGeometry::LocalToWorld(*transform());
    const auto& materials = sharedMaterials();
    // With three submeshes and two materials only submeshes 0 and 1 are drawn; surplus materials
    // are ignored.
    const int count = std::min(mesh.subMeshCount(), static_cast<int>(materials.size()));
    for (int i = 0; i < count; ++i) {
        if (mesh.GetTriangles(i).empty()) continue;
        DrawItem& item = collector.Add(*this, DrawItem::Kind::Mesh, localToWorld(2, 3));
        item.mesh = &mesh;
        item.submesh = i;
        item.localToWorld = localToWorld;
        RenderGeometry::ApplyMaterial(item, materials[static_cast<std::size_t>(i)].get(), Color::white());
    }
}

} // namespace engine
