/*
 * Derives an object's z from its x and y whenever its position has changed.
 */
#include "game/presentation/DepthFromPosition.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"

#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(DepthFromPosition, engine::MonoBehaviour) {}

void DepthFromPosition::Start() {
    Target = transform();
}

void DepthFromPosition::Update() {
    const engine::Vector3 p = Target->position();
    if (p == LastPosition) return;
    // With the divisor at 10, an object at (3, -8) gets |3 - 8| / 10 = 0.5.
    transform()->SetPosition({p.x, p.y, std::fabs(p.x + p.y) / Divisor});
    // Read back after the write, so the remembered position includes the new z and an unmoved
    // object passes the test above.
    LastPosition = transform()->position();
}

void DepthFromPosition::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("Divisor", Divisor);
    v.Field("Target", Target);
    v.Field("LastPosition", LastPosition);
}

} // namespace gloamwick
