/*
 * Rebuilds one mesh of line quads from the edge points of all registered lights each time draw
 * items are collected, and hands it over as a single item. AppendOutline does the geometry and
 * adds to shared lists, so the lights follow one another in the same batch. Awake must run first,
 * since it makes the mesh and obtains the material that the instances share through a weak
 * pointer.
 */
#include "game/presentation/LightOutlineRenderer.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/rendering/DrawCollector.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/RenderGeometry.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Shader.h"
#include "game/core/ModeSettings.h"
#include "kits/lights/LightSystem.h"
#include "kits/lights/RadialLight.h"

#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(LightOutlineRenderer, engine::Renderer) {}

namespace {

// Alpha-blended, both faces, no depth writes, depth test "less" (the line shader's switches).
std::shared_ptr<engine::Material> MakeLineMaterial() {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    material->SetInt("_SrcBlend", 5);
    material->SetInt("_DstBlend", 10);
    material->SetInt("_Cull", 0);
    material->SetInt("_ZWrite", 0);
    material->SetInt("_ZTest", 2);
    return material;
}

} // namespace

LightOutlineRenderer::LightOutlineRenderer() {
    SetSortingOrder(kSortingOrder);
}

void LightOutlineRenderer::Awake() {
    // The static pointer is weak, so it yields a material only while some instance still owns it.
    // A new one is held in material_ before shared_ refers to it; stored in the weak pointer alone
    // it would vanish at once.
    material_ = shared_.lock();
    if (!material_) {
        material_ = MakeLineMaterial();
        shared_ = material_;
    }
    SetSharedMaterial(material_);
    mesh_ = std::make_shared<engine::Mesh>();
}

void LightOutlineRenderer::OnDestroy() {
    // The renderer's own list is emptied as well as material_, since a share left in either could
    // keep the material alive.
    SetSharedMaterials({});
    material_.reset();
}

void LightOutlineRenderer::AppendOutline(
    std::span<const engine::Vector3> points,
    const std::function<engine::Vector3(const engine::Vector3&)>& toWorld, engine::Color color,
    float halfWidth, std::vector<engine::Vector3>& vertices, std::vector<engine::Color>& colors,
    std::vector<int>& triangles) {
    const std::size_t n = points.size();
    if (n < 2) return;
    for (std::size_t j = 0; j < n; ++j) {
        // The modulo joins the last point to the first: with 4 points, the segment at j = 3 runs
        // from point 3 to point 0.
        const engine::Vector3 a = toWorld(points[j]), b = toWorld(points[(j + 1) % n]);
        // The segment's perpendicular, zero for a segment of no length.
        engine::Vector2 d(b.y - a.y, a.x - b.x);
        const float length = d.magnitude();
        // Scaled to half the line's width, with a zero length kept out of the division. For a =
        // (0, 0), b = (4, 0) and a half width of 0.5, d goes from (0, -4) to (0, -0.5), and the
        // corners are (0, 0.5), (0, -0.5), (4, -0.5) and (4, 0.5).
        d = length > 0.0f ? d * (halfWidth / length) : engine::Vector2(0, 0);
        // The lists may already hold other segments and lights, so the indices start from the
        // current vertex count and must be taken before the insertion.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(),
                        {engine::Vector3(a.x - d.x, a.y - d.y, -1), engine::Vector3(a.x + d.x, a.y + d.y, -1),
                         engine::Vector3(b.x + d.x, b.y + d.y, -1),
                         engine::Vector3(b.x - d.x, b.y - d.y, -1)});
        colors.insert(colors.end(), 4, color);
        // Two triangles that share the diagonal from the first corner to the third.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void LightOutlineRenderer::CollectDrawItems(engine::DrawCollector& collector) const {
    // The modes that hide the guards' cones hide their outlines as well.
    if (!mesh_ || ModeSettings::Current().HideGuardCones) return;
    // Kept between calls to reuse their memory, hence the clearing before each use.
    thread_local std::vector<engine::Vector3> vertices;
    thread_local std::vector<engine::Color> colors;
    thread_local std::vector<int> triangles;
    vertices.clear(), colors.clear(), triangles.clear();
    // Half of LineWidth divided by the screen's width in pixels: at 1920 pixels and a LineWidth of
    // 3 the whole line is 3 / 1920, about 0.0016 world units, and half of it about 0.0008.
    const float halfWidth =
        1.0f / static_cast<float>(engine::Screen::width()) * static_cast<float>(LineWidth) * 0.5f;
    for (const auto& ref : lights::LightSystem::Lights()) {
        const lights::RadialLight* light = ref.get();
        if (light == nullptr) continue;
        engine::Color color = light->lightColor();
        color.a *= 0.4f;
        const engine::Transform* t = light->transform();
        AppendOutline(
            light->edgePoints(), [t](const engine::Vector3& p) { return t->TransformPoint(p); }, color,
            halfWidth, vertices, colors, triangles);
    }
    // Emptied before the check for triangles, so outlines of the previous call don't linger in the
    // mesh when no light has any.
    mesh_->Clear();
    mesh_->SetVertices(vertices);
    mesh_->SetColors(colors);
    mesh_->SetTriangles(triangles);
    if (triangles.empty()) return;
    engine::DrawItem& item = collector.Add(*this, engine::DrawItem::Kind::Mesh, -1.0f);
    item.mesh = mesh_.get();
    item.submesh = 0;
    // The vertices are already in world space, so this object's own transform must not be applied
    // again.
    item.localToWorld = engine::Matrix4x4::identity();
    engine::RenderGeometry::ApplyMaterial(item, material_.get(), engine::Color::white());
}

void LightOutlineRenderer::VisitFields(engine::FieldVisitor& v) {
    engine::Renderer::VisitFields(v);
    v.Field("LineWidth", LineWidth);
}

} // namespace gloamwick
