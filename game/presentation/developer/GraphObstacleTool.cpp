#include "game/presentation/developer/GraphObstacleTool.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/rendering/Camera.h"
#include "game/input/DeveloperTools.h"
#include "kits/pathfinding/AstarPath.h"
#include "kits/pathfinding/GraphUpdateRequest.h"

#include <optional>

namespace gloamwick {

GLOAMWICK_CLASS(GraphObstacleTool, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Place);
    GLOAMWICK_METHOD(Remove);
}

namespace {

constexpr float kPickRadius = 0.001f;

// The world point under the mouse on the level's plane; none without a main camera.
std::optional<engine::Vector3> PointUnderMouse() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return std::nullopt;
    engine::Vector3 point = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    point.z = 0.0f;
    return point;
}

} // namespace

void GraphObstacleTool::Update() {
    if (!DeveloperTools::Enabled()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) Place();
    if (engine::Input::GetKeyDown(engine::KeyCode::Delete)) Remove();
}

void GraphObstacleTool::Place() {
    const std::optional<engine::Vector3> point = PointUnderMouse();
    engine::GameObject* prefab = Prefab.get();
    if (!point || prefab == nullptr) return;
    engine::GameObject* copy = engine::Object::Instantiate(prefab, *point, engine::Quaternion::identity());
    if (!UpdateGraph) return;
    auto* collider = copy->GetComponentInChildren<engine::Collider2D>();
    pathfinding::AstarPath* graphs = pathfinding::AstarPath::active();
    // A copy without a collider blocks nothing; without graphs there is nothing to update.
    if (collider == nullptr || graphs == nullptr) return;
    graphs->UpdateGraphs(pathfinding::GraphUpdateRequest(collider->bounds()));
    if (FlushAtOnce) graphs->FlushGraphUpdates();
}

void GraphObstacleTool::Remove() {
    const std::optional<engine::Vector3> point = PointUnderMouse();
    if (!point) return;
    // A flat level has no "nearest" hit: the obstacle is the first collider at the point that is
    // neither a trigger nor the ground, which lies under everything.
    engine::Collider2D* hit = nullptr;
    for (engine::Collider2D* found :
         engine::Physics2D::OverlapCircleAll(engine::Vector2(point->x, point->y), kPickRadius)) {
        if (found->isTrigger() || found->gameObject()->name() == GroundName) continue;
        hit = found;
        break;
    }
    if (hit == nullptr) return;
    const engine::Bounds bounds = hit->bounds();
    engine::Object::Destroy(hit);
    engine::Object::Destroy(hit->gameObject());
    if (!UpdateGraph) return;
    if (pathfinding::AstarPath* graphs = pathfinding::AstarPath::active()) {
        graphs->UpdateGraphs(pathfinding::GraphUpdateRequest(bounds), 0.0f);
        if (FlushAtOnce) graphs->FlushGraphUpdates();
    }
}

void GraphObstacleTool::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("Prefab", Prefab);
    v.Field("FlushAtOnce", FlushAtOnce);
    v.Field("UpdateGraph", UpdateGraph);
}

} // namespace gloamwick
