/*
 * Carries the details of a collision to the objects involved. The points and velocity are stored
 * when the message is built, while the body, game object and transform are looked up through the
 * colliders at each call.
 */
#include "engine/physics2d/Collision2D.h"

#include "engine/GameObject.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

ContactPoint2D::ContactPoint2D(Vector2 point, Vector2 normal, float separation, Collider2D* collider,
                               Collider2D* otherCollider)
    : point_(point), normal_(normal), separation_(separation), collider_(collider),
      otherCollider_(otherCollider) {}

Collision2D::Collision2D(Collider2D* collider, Collider2D* otherCollider, Vector2 relativeVelocity,
                         std::vector<ContactPoint2D> contacts)
    : collider_(collider), otherCollider_(otherCollider), relativeVelocity_(relativeVelocity),
      contacts_(std::move(contacts)) {}

Rigidbody2D* Collision2D::rigidbody() const {
    Collider2D* c = collider();
    // A default-constructed collision has no collider, so the lookup must allow null. The body
    // found is the one attached now.
    return c != nullptr ? c->attachedRigidbody() : nullptr;
}

Rigidbody2D* Collision2D::otherRigidbody() const {
    Collider2D* c = otherCollider();
    return c != nullptr ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider();
    return c != nullptr ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    Collider2D* c = collider();
    return c != nullptr ? c->transform() : nullptr;
}

} // namespace engine
