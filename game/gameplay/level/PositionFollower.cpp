/*
 * Copies the target's x and y to its own transform every frame, and stays put while no target is
 * set.
 */
#include "game/gameplay/level/PositionFollower.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(PositionFollower, engine::MonoBehaviour) {}

void PositionFollower::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Target", Target);
}

void PositionFollower::Update() {
    if (!Target) return;
    const engine::Vector3 target = Target->position();
    // Its own z is read back, so the target's depth never carries over.
    transform()->SetPosition(engine::Vector3(target.x, target.y, transform()->position().z));
}

} // namespace gloamwick
