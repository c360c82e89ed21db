#include "engine/rendering/MeshRenderer.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/rendering/DrawCollector.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/RenderGeometry.h"

namespace engine {

GLOAMWICK_CLASS(MeshRenderer, Renderer) {}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh()) return Renderer::bounds();
    return RenderGeometry::TransformBounds(RenderGeometry::LocalToWorld(*transform()),
                                           filter->sharedMesh()->bounds());
}

void MeshRenderer::CollectDrawItems(DrawCollector& collector) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) return;
    const Mesh& mesh = *filter->sharedMesh();
    const Matrix4x4 localToWorld = RenderGeometry::LocalToWorld(*transform());
    const auto& materials = sharedMaterials();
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
