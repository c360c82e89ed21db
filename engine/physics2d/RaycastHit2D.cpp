/*
 * Builds cast hits and finds the body and transform through the weakly held collider, so both are
 * null once it is gone.
 */
#include "engine/physics2d/RaycastHit2D.h"

#include "engine/physics2d/Collider2D.h"

namespace engine {

RaycastHit2D::RaycastHit2D(Collider2D* collider, Vector2 point, Vector2 normal, float distance,
                           float fraction, Vector2 centroid)
    : collider_(collider), point_(point), normal_(normal), distance_(distance), fraction_(fraction),
      centroid_(centroid) {}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    // Fetched once, so the check and the call use the same pointer.
    Collider2D* c = collider();
    return c != nullptr ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider();
    return c != nullptr ? c->transform() : nullptr;
}

} // namespace engine
