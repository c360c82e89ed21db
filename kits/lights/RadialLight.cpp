#include "kits/lights/RadialLight.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "kits/lights/LightObstructor.h"
#include "kits/lights/LightOutline.h"
#include "kits/lights/LightSystem.h"

#include <cmath>

namespace lights {

GLOAMWICK_CLASS(RadialLight, engine::MonoBehaviour) {}

namespace {

float Wrap360(float degrees) {
    while (degrees < 0.0f)
        degrees += 360.0f;
    while (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees;
}

} // namespace

void RadialLight::SetConeAngle(float degrees) {
    coneAngle_ = degrees;
    dirty_ = true;
}

void RadialLight::SetRadius(float radius) {
    radius_ = radius;
    transform()->SetLocalScale(engine::Vector3(radius, radius, radius));
    dirty_ = true;
}

void RadialLight::SetLightColor(engine::Color color) {
    color_ = color;
    dirty_ = true;
    Rebuild();
}

engine::Rect RadialLight::worldBounds() const {
    const engine::Vector3 p = transform()->position();
    return engine::Rect::MinMaxRect(p.x - radius_, p.y - radius_, p.x + radius_, p.y + radius_);
}

float RadialLight::facing() const {
    return Wrap360(transform()->eulerAngles().z - 90.0f);
}

bool RadialLight::IsAngleInCone(float angle) const {
    if (coneAngle_ == 360.0f) return true;
    return std::fabs(engine::Mathf::DeltaAngle(facing(), angle)) < coneAngle_ * 0.5f;
}

bool RadialLight::IsInRange(engine::Vector2 point) const {
    const engine::Vector3 p = transform()->position();
    const float dx = p.x - point.x, dy = p.y - point.y;
    return dx * dx + dy * dy < radius_ * radius_;
}

void RadialLight::Awake() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) filter = gameObject()->AddComponent<engine::MeshFilter>();
    mesh_ = std::make_shared<engine::Mesh>();
    filter->SetMesh(mesh_);
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    if (renderer->sharedMaterials().empty())
        renderer->SetSharedMaterial(
            std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default")));
    renderer->SetSortingLayerName(sortingLayer_);
    renderer->SetSortingOrder(sortingOrder_);
    renderer_ = renderer;
}

void RadialLight::OnEnable() {
    LightSystem::Add(this);
    if (renderer_) renderer_->SetEnabled(true);
    dirty_ = true;
}

void RadialLight::OnDisable() {
    LightSystem::Remove(this);
    if (renderer_) renderer_->SetEnabled(false);
}

void RadialLight::LateUpdate() {
    Refresh();
}

void RadialLight::Refresh() {
    const std::uint64_t version = LightSystem::ObstructorVersion();
    const engine::Transform& t = *transform();
    if (!dirty_ && version == builtVersion_ && t.position() == builtPosition_ &&
        t.rotation() == builtRotation_ && t.lossyScale() == builtScale_)
        return;
    builtVersion_ = version;
    builtPosition_ = t.position();
    builtRotation_ = t.rotation();
    builtScale_ = t.lossyScale();
    dirty_ = false;

    thread_local std::vector<LightEdge> edges;
    thread_local std::vector<engine::Vector2> outline;
    edges.clear();
    const engine::Rect reach = worldBounds();
    for (const auto& ref : LightSystem::Obstructors()) {
        const LightObstructor* o = ref.get();
        if (o == nullptr || !LightSystem::Overlaps(o->bounds(), reach)) continue;
        edges.insert(edges.end(), o->edges().begin(), o->edges().end());
    }
    const engine::Vector2 origin(builtPosition_.x, builtPosition_.y);
    LightOutline::Compute(origin, facing(), coneAngle_, radius_, edges, outline);

    edgePoints_.clear();
    const engine::Vector3 scale = builtScale_;
    if (!outline.empty() && scale.x != 0.0f && scale.y != 0.0f) {
        if (coneAngle_ < 360.0f) edgePoints_.emplace_back(0.0f, 0.0f, 0.0f);
        for (engine::Vector2 p : outline) {
            engine::Vector3 local = t.InverseTransformPoint(engine::Vector3(p.x, p.y, builtPosition_.z));
            local.z = 0.0f;
            edgePoints_.push_back(local);
        }
    }
    Rebuild();
}

// The drawn fan: the centre and the outline's rim, alpha falling with the distance from the light.
void RadialLight::Rebuild() {
    if (!mesh_) return;
    thread_local std::vector<engine::Vector3> vertices;
    thread_local std::vector<engine::Color> colors;
    thread_local std::vector<int> triangles;
    vertices.clear(), colors.clear(), triangles.clear();
    const bool full = coneAngle_ >= 360.0f;
    const std::size_t rimStart = full ? 0 : 1;
    if (edgePoints_.size() >= rimStart + 2) {
        const engine::Vector3 scale = transform()->lossyScale();
        const float worldPerLocal = std::fabs(scale.x);
        vertices.emplace_back(0.0f, 0.0f, 0.0f);
        engine::Color centre = color_;
        centre.a *= kCentreAlpha;
        colors.push_back(centre);
        for (std::size_t i = rimStart; i < edgePoints_.size(); ++i) {
            const engine::Vector3& p = edgePoints_[i];
            vertices.push_back(p);
            const float distance = std::sqrt(p.x * p.x + p.y * p.y) * worldPerLocal;
            engine::Color c = centre;
            c.a *= radius_ > 0.0f ? std::max(0.0f, 1.0f - distance / radius_) : 0.0f;
            colors.push_back(c);
        }
        const int rim = static_cast<int>(vertices.size()) - 1;
        for (int i = 1; i < rim; ++i)
            triangles.insert(triangles.end(), {0, i, i + 1});
        if (full) triangles.insert(triangles.end(), {0, rim, 1});
    }
    mesh_->Clear();
    mesh_->SetVertices(vertices);
    mesh_->SetColors(colors);
    mesh_->SetTriangles(triangles);
    mesh_->RecalculateBounds();
}

void RadialLight::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("ConeAngle", coneAngle_);
    v.Field("Radius", radius_);
    v.Field("LightColor", color_);
    v.Field("SortingLayer", sortingLayer_);
    v.Field("SortingOrder", sortingOrder_);
}

} // namespace lights
