#pragma once
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point where two colliders touch. The normal points from the other collider towards this one.
class ContactPoint2D {
  public:
    ContactPoint2D() = default;
    ContactPoint2D(Vector2 point, Vector2 normal, float separation, Collider2D* collider,
                   Collider2D* otherCollider);

    Vector2 point() const { return point_; }
    Vector2 normal() const { return normal_; }
    // Negative while the shapes overlap.
    float separation() const { return separation_; }
    // The other object's collider, and this object's own one.
    Collider2D* collider() const { return collider_.get(); }
    Collider2D* otherCollider() const { return otherCollider_.get(); }

  private:
    Vector2 point_;
    Vector2 normal_;
    float separation_ = 0.0f;
    Ref<Collider2D> collider_;
    Ref<Collider2D> otherCollider_;
};

// What a collision message tells the receiving object: `collider` is the other object's collider,
// `otherCollider` the receiver's own one (the engine's naming).
class Collision2D {
  public:
    Collision2D() = default;
    Collision2D(Collider2D* collider, Collider2D* otherCollider, Vector2 relativeVelocity,
                std::vector<ContactPoint2D> contacts);

    Collider2D* collider() const { return collider_.get(); }
    Collider2D* otherCollider() const { return otherCollider_.get(); }
    Rigidbody2D* rigidbody() const;
    Rigidbody2D* otherRigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
    // The other body's velocity less the receiver's.
    Vector2 relativeVelocity() const { return relativeVelocity_; }
    // Empty in exit messages.
    const std::vector<ContactPoint2D>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }

  private:
    Ref<Collider2D> collider_;
    Ref<Collider2D> otherCollider_;
    Vector2 relativeVelocity_;
    std::vector<ContactPoint2D> contacts_;
};

} // namespace engine
