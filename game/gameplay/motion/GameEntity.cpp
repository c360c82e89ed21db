#include "game/gameplay/motion/GameEntity.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "kits/pathfinding/AstarPath.h"

#include <optional>

namespace gloamwick {

GLOAMWICK_CLASS(GameEntity, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Activate);
    GLOAMWICK_METHOD(SnapToNearestNode);
}

namespace {
// Where the pathfinding graph's nearest node to `position` lies (the node's integer position in world
// units, z included), with the kit's default node constraint. A level without a scanned graph has no
// node to snap to.
std::optional<engine::Vector3> NearestNodePosition(engine::Vector3 position) {
    const pathfinding::AstarPath* astar = pathfinding::AstarPath::active();
    if (astar == nullptr) return std::nullopt;
    const pathfinding::GraphNode node = astar->GetNearest(position, pathfinding::NNConstraint::Default());
    if (!node) return std::nullopt;
    return node.position().ToVector3();
}
} // namespace

engine::Vector3 GameEntity::GetPosition() const {
    // Only a missing transform falls back to the cached position.
    if (engine::Transform* t = transform()) return t->position();
    return CachedPosition;
}

void GameEntity::SnapToNearestNode() {
    if (!SnapToGraph) return;
    engine::Transform* t = transform();
    if (t == nullptr) return;
    if (const std::optional<engine::Vector3> node = NearestNodePosition(t->position())) t->SetPosition(*node);
}

bool GameEntity::IsMissing(const GameEntity* entity) {
    return entity == nullptr || entity->gameObject() == nullptr;
}

void GameEntity::Awake() {
    if (!decided_) Activate();
}

void GameEntity::Start() {
    SnapToNearestNode();
}

void GameEntity::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("SingleUse", SingleUse);
    visitor.Field("Rank", Rank);
    visitor.Field("SnapToGraph", SnapToGraph);
    visitor.Field("CachedPosition", CachedPosition);
    visitor.Field("Active", Active);
    visitor.Field("LookAt", LookAt);
    visitor.Field("Looks", Looks);
    visitor.Field("Timers", Timers);
}

} // namespace gloamwick
