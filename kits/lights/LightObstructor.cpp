/*
 * Turns a collider's outline into world-space edges and a bounding box, and remembers the
 * transform they were built from. LightSystem calls FollowTransform on listed obstructors, which
 * rebuilds when that transform differs. Each rebuild raises the shared obstructor version, so
 * cached results can be renewed.
 */
#include "kits/lights/LightObstructor.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "kits/lights/LightSystem.h"

#include <algorithm>
#include <limits>

namespace lights {

GLOAMWICK_CLASS(LightObstructor, engine::MonoBehaviour) {}

void LightObstructor::OnEnable() {
    // While disabled the obstructor is off the list and nobody follows its transform, so the edges
    // may be out of date.
    Rebuild();
    LightSystem::Add(this);
}

void LightObstructor::OnDisable() {
    LightSystem::Remove(this);
}

void LightObstructor::FollowTransform() {
    const engine::Transform& t = *transform();
    // A wall at the top of the scene (most are) is where its own values say.
    if (t.parent() == nullptr) {
        // Without a parent, local values equal the world values that Rebuild stored, so the world
        // ones need not be worked out.
        if (t.localPosition() == builtPosition_ && t.localRotation() == builtRotation_ &&
            t.localScale() == builtScale_)
            return;
    } else if (t.position() == builtPosition_ && t.rotation() == builtRotation_ &&
               t.lossyScale() == builtScale_) {
        return;
    }
    Rebuild();
}

void LightObstructor::Rebuild() {
    const engine::Transform& t = *transform();
    builtPosition_ = t.position();
    builtRotation_ = t.rotation();
    builtScale_ = t.lossyScale();
    edges_.clear();
    auto addLoop = [&](const std::vector<engine::Vector2>& local, engine::Vector2 offset) {
        if (local.size() < 2) return;
        for (std::size_t i = 0; i < local.size(); ++i) {
            // The modulo closes the loop: four points give 0-1, 1-2, 2-3 and 3-0. A two-point path
            // gives the same line once in each direction.
            const engine::Vector2 a = local[i] + offset, b = local[(i + 1) % local.size()] + offset;
            edges_.push_back({t.TransformPoint(engine::Vector3(a.x, a.y, 0)),
                              t.TransformPoint(engine::Vector3(b.x, b.y, 0))});
        }
    };
    // When both colliders are present, the polygon wins and the box is ignored.
    if (const auto* polygon = GetComponent<engine::PolygonCollider2D>()) {
        for (int p = 0; p < polygon->pathCount(); ++p)
            addLoop(polygon->GetPath(p), polygon->offset());
    } else if (const auto* box = GetComponent<engine::BoxCollider2D>()) {
        const engine::Vector2 h = box->size() * 0.5f;
        addLoop({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, box->offset());
    }
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const LightEdge& e : edges_)
        for (const engine::Vector3& p : {e.start, e.end}) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    // Without edges the minimums still exceed the maximums, so an empty rectangle is used.
    bounds_ = edges_.empty() ? engine::Rect() : engine::Rect::MinMaxRect(minX, minY, maxX, maxY);
    LightSystem::ObstructorsChanged();
}

} // namespace lights
