/*
 * Keeps a light's outline and drawn mesh in step with its settings, its transform and the
 * obstructors around it. Setters and OnEnable only mark the light dirty; the late update runs
 * Refresh, which compares the current state with the one last built, gathers obstructor edges
 * inside the world bounds, has the outline computed in world space and stores it in local space.
 * Rebuild then turns that stored outline into a triangle fan. A colour change takes a shortcut
 * straight to Rebuild, since it leaves the shape alone. Awake must have made the mesh before
 * anything is drawn.
 */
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

#include <algorithm>
#include <cmath>

namespace lights {

GLOAMWICK_CLASS(RadialLight, engine::MonoBehaviour) {}

void RadialLight::SetConeAngle(float degrees) {
    coneAngle_ = degrees;
    dirty_ = true;
}

void RadialLight::SetRadius(float radius) {
    radius_ = radius;
    // The mesh lives in the object's local space, so the scale stretches it. Refresh divides the
    // outline by this same scale, which keeps the drawn light at its world size.
    transform()->SetLocalScale(engine::Vector3(radius, radius, radius));
    dirty_ = true;
}

void RadialLight::SetLightColor(engine::Color color) {
    color_ = color;
    dirty_ = true;
    // Redraws from the outline already stored, without asking for obstructors again. Before Awake
    // there is no mesh and Rebuild returns at once.
    Rebuild();
}

engine::Rect RadialLight::worldBounds() const {
    const engine::Vector3 p = transform()->position();
    const float r = std::max(radius_, 0.0f);
    if (coneAngle_ >= 360.0f) return engine::Rect::MinMaxRect(p.x - r, p.y - r, p.x + r, p.y + r);
    // The cone's apex, its two border ends, and the rim's extremes on each axis the cone spans.
    float minX = p.x, maxX = p.x, minY = p.y, maxY = p.y;
    auto take = [&](float degrees) {
        const float rad = degrees * 0.017453292f;
        const float x = p.x + r * std::cos(rad), y = p.y + r * std::sin(rad);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    };
    // Example: radius 2, facing 270, cone 90. The borders at 225 and 315 give x from -1.41 to 1.41
    // around the light; 270 lies between them, so the rim's lowest point at y - 2 is taken as
    // well. Without the axis test the box would end at the borders' y - 1.41.
    const float half = std::max(coneAngle_, 0.0f) * 0.5f, f = facing();
    take(f - half);
    take(f + half);
    for (float axis : {0.0f, 90.0f, 180.0f, 270.0f})
        if (std::fabs(engine::Mathf::DeltaAngle(f, axis)) < half) take(axis);
    return engine::Rect::MinMaxRect(minX, minY, maxX, maxY);
}

float RadialLight::facing() const {
    // An object with no turn gives 0 - 90, which normalizes to 270: straight down.
    return LightSystem::NormalizeAngle(transform()->eulerAngles().z - 90.0f);
}

bool RadialLight::IsAngleInCone(float angle) const {
    // Needed because the test below is strict: at 360 degrees the direction exactly opposite the
    // facing differs by 180, which is not less than 180.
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
    // The light makes a mesh of its own and puts it in the filter, in place of one that was set
    // there, because Rebuild overwrites its contents.
    mesh_ = std::make_shared<engine::Mesh>();
    filter->SetMesh(mesh_);
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    // A material already set on the object is kept; the default sprite shader is only the
    // fallback.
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
    // Forces a full pass at the next Refresh even if the light itself has not moved.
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
    // The snapshot is taken before the work, and the code below uses these copies, so outline and
    // comparison rest on the same position, turn and scale.
    builtVersion_ = version;
    builtPosition_ = t.position();
    builtRotation_ = t.rotation();
    builtScale_ = t.lossyScale();
    dirty_ = false;

    // Working buffers shared by the lights on a thread so that their storage is reused. They hold
    // nothing between calls that a later call relies on; edges is cleared because the loop below
    // appends to it.
    thread_local std::vector<LightEdge> edges;
    thread_local std::vector<engine::Vector2> outline;
    thread_local std::vector<const LightObstructor*> near;
    edges.clear();
    LightSystem::ObstructorsIn(worldBounds(), near);
    for (const LightObstructor* o : near)
        edges.insert(edges.end(), o->edges().begin(), o->edges().end());
    const engine::Vector2 origin(builtPosition_.x, builtPosition_.y);
    LightOutline::Compute(origin, facing(), coneAngle_, radius_, edges, outline);

    edgePoints_.clear();
    const engine::Vector3 scale = builtScale_;
    // A scale of zero on an axis would divide by zero below. The outline then stays empty and
    // Rebuild empties the mesh.
    if (!outline.empty() && scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f) {
        if (coneAngle_ < 360.0f) edgePoints_.emplace_back(0.0f, 0.0f, 0.0f);
        // World to the light's space: back by its place, its turn, then its scale.
        const engine::Quaternion back = engine::Quaternion::Inverse(builtRotation_);
        // Turning the two unit axes once lets each point be turned with plain products instead of
        // a quaternion. Example: a light turned by 90 degrees with scale 2 has ax = (0, -1) and ay
        // = (1, 0), so the world offset (0, 4) becomes (4, 0) and, after the division, (2, 0).
        const engine::Vector3 ax = back * engine::Vector3(1, 0, 0), ay = back * engine::Vector3(0, 1, 0);
        for (engine::Vector2 p : outline) {
            const float dx = p.x - origin.x, dy = p.y - origin.y;
            edgePoints_.emplace_back((ax.x * dx + ay.x * dy) / scale.x, (ax.y * dx + ay.y * dy) / scale.y,
                                     0.0f);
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
    // A cone's first outline point is its apex. The fan adds its own centre vertex at the origin,
    // so the apex is skipped here.
    const std::size_t rimStart = full ? 0 : 1;
    // A triangle needs the centre and two rim points; with fewer, the lists stay empty and nothing
    // is drawn.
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
            // Local lengths go back to world units before they are compared with the radius.
            // Example: radius 4, scale 4 and a rim point 0.5 from the origin give a distance of 2,
            // so half of the centre's alpha is left.
            const float distance = std::sqrt(p.x * p.x + p.y * p.y) * worldPerLocal;
            engine::Color c = centre;
            c.a *= radius_ > 0.0f ? std::max(0.0f, 1.0f - distance / radius_) : 0.0f;
            colors.push_back(c);
        }
        const int rim = static_cast<int>(vertices.size()) - 1;
        // Four rim points make three triangles for a cone and four for a full circle, whose last
        // one joins the rim's end to its start.
        triangles.resize(static_cast<std::size_t>(3 * (full ? rim : rim - 1)));
        std::size_t k = 0;
        for (int i = 1; i < rim; ++i, k += 3)
            triangles[k] = 0, triangles[k + 1] = i, triangles[k + 2] = i + 1;
        if (full) triangles[k] = 0, triangles[k + 1] = rim, triangles[k + 2] = 1;
    }
    // Set over the old lists rather than cleared, so that the mesh keeps its storage.
    mesh_->SetVertices(vertices);
    mesh_->SetColors(colors);
    mesh_->SetTriangles(triangles);
    mesh_->RecalculateBounds();
}

// Only the settings are visited; outline and mesh are derived from them by Refresh.
void RadialLight::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("ConeAngle", coneAngle_);
    v.Field("Radius", radius_);
    v.Field("LightColor", color_);
    v.Field("SortingLayer", sortingLayer_);
    v.Field("SortingOrder", sortingOrder_);
}

} // namespace lights
