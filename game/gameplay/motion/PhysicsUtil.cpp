/*
 * Answers whether a line to a target is blocked and which collider is nearest within an angle.
 * Targets and candidates are placed by their transform position, not by their collider's shape.
 * The circle queries gather overlapping colliders and hand them to NearestInAngle, which filters
 * by exclusion and angle before comparing distances. IsBlocked reuses the static HitBuffer, so it
 * must not run on two threads at once.
 */
#include "game/gameplay/motion/PhysicsUtil.h"

#include "engine/Transform.h"

#include <cmath>

namespace gloamwick {

// Must not be empty: IsBlocked grows it by doubling, and doubling zero would never end its loop.
std::vector<engine::RaycastHit2D> PhysicsUtil::HitBuffer(5);

namespace {
engine::Vector2 PositionOf(const engine::Component* component) {
    if (component == nullptr)
        throw engine::NullReferenceException("Object reference not set to an instance of an object");
    const engine::Vector3 p = component->transform()->position();
    return engine::Vector2(p.x, p.y);
}

bool OnLayers(const engine::Collider2D* collider, int mask) {
    const int layer = collider->gameObject()->layer();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. The unsigned cast keeps bit 31 from being smeared by a sign-extending
    // shift.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}
} // namespace

float PhysicsUtil::DistanceTo(const engine::Component* component, engine::Vector2 point) {
    return (PositionOf(component) - point).magnitude();
}

bool PhysicsUtil::WithinAngle(const engine::Component* component, engine::Vector2 point, float angle,
                              float tolerance) {
    // The angle is unsigned, so an object directly left and one directly right both measure 90.
    // The negated comparison accepts a difference equal to the tolerance, and also a NaN.
    const float a = engine::Vector2::Angle(PositionOf(component) - point, engine::Vector2::up());
    return !(std::fabs(a - angle) > tolerance);
}

bool PhysicsUtil::IsLineBlocked(const engine::Component* target, engine::Vector2 from, int maskA, int maskB) {
    const engine::RaycastHit2D hit = engine::Physics2D::Linecast(from, PositionOf(target), maskA | maskB);
    // Only the first hit is looked at. No hit at all means not blocked, as when the target is on
    // neither mask and nothing else is in the way.
    return hit && static_cast<const engine::Component*>(hit.collider()) != target;
}

bool PhysicsUtil::IsBlocked(const engine::Component* target, engine::Vector2 from, int maskA, int maskB) {
    const engine::Vector2 to = PositionOf(target);
    const int mask = maskA | maskB;
    // A full buffer may have cut hits off: grow it until the line fits, so a wall behind five
    // non-blocking hits is still seen.
    int count = engine::Physics2D::LinecastNonAlloc(from, to, HitBuffer, mask);
    // Exactly five hits also fill the first buffer, so the line is cast again into ten entries to
    // tell a full buffer from a cut one.
    while (count == static_cast<int>(HitBuffer.size())) {
        HitBuffer.resize(HitBuffer.size() * 2);
        count = engine::Physics2D::LinecastNonAlloc(from, to, HitBuffer, mask);
    }
    for (int i = 0; i < count; ++i) {
        const engine::Collider2D* collider = HitBuffer[static_cast<std::size_t>(i)].collider();
        if (collider == nullptr) continue;
        // The layer is tested before the target, which is why a target on maskB blocks itself.
        // Other hits found only through maskA are passed over.
        if (OnLayers(collider, maskB)) return true;
        if (static_cast<const engine::Component*>(collider) == target) return false;
    }
    return false;
}

engine::Collider2D* PhysicsUtil::NearestInAngle(Colliders colliders, const engine::GameObject* exclude,
                                                engine::Vector2 point, float angle, float tolerance) {
    engine::Collider2D* best = nullptr;
    float bestDistance = engine::Mathf::Infinity;
    for (engine::Collider2D* collider : colliders) {
        // A null exclude leaves no candidate out. The angle test runs before the distance is
        // measured, so a closer collider outside the tolerance cannot displace one inside it.
        if (Excluded(collider, exclude) || !WithinAngle(collider, point, angle, tolerance)) continue;
        const float distance = DistanceTo(collider, point);
        if (distance < bestDistance) {
            best = collider;
            bestDistance = distance;
        }
    }
    return best;
}

engine::Collider2D* PhysicsUtil::NearestInCircle(engine::Vector2 point, float angle, float radius,
                                                 float tolerance) {
    return NearestInCircleOnLayers(engine::Physics2D::DefaultRaycastLayers, point, angle, radius, tolerance);
}

engine::Collider2D* PhysicsUtil::NearestInCircleExcept(const engine::GameObject* exclude,
                                                       engine::Vector2 point, float angle, float radius,
                                                       float tolerance) {
    // The radius applies to the collider's shape, while the ranking uses its transform, so the
    // winner's position may lie outside the circle.
    const std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(point, radius);
    return found.empty() ? nullptr : NearestInAngle(found, exclude, point, angle, tolerance);
}

engine::Collider2D* PhysicsUtil::NearestInCircleOnLayers(int layerMask, engine::Vector2 point, float angle,
                                                         float radius, float tolerance) {
    const std::vector<engine::Collider2D*> found =
        engine::Physics2D::OverlapCircleAll(point, radius, layerMask);
    return found.empty() ? nullptr : NearestInAngle(found, nullptr, point, angle, tolerance);
}

} // namespace gloamwick
