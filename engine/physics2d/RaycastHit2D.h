#pragma once
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// What a ray, line or circle cast hit. An empty hit (nothing was hit) reads as false. The collider is
// held weakly: a hit kept in a buffer reads as empty once its collider is gone.
class RaycastHit2D {
  public:
    RaycastHit2D() = default;
    RaycastHit2D(Collider2D* collider, Vector2 point, Vector2 normal, float distance, float fraction,
                 Vector2 centroid);

    Collider2D* collider() const { return collider_.get(); }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    // Where the cast touched the collider.
    Vector2 point() const { return point_; }
    // The collider's surface normal there; for a cast that started inside, the reverse of its direction.
    Vector2 normal() const { return normal_; }
    // How far the cast travelled before the hit, in world units.
    float distance() const { return distance_; }
    // That distance as a part of the whole cast (0 at its start, 1 at its end).
    float fraction() const { return fraction_; }
    // The centre of the cast shape at the hit (the point itself for rays and lines).
    Vector2 centroid() const { return centroid_; }

    explicit operator bool() const { return collider() != nullptr; }

  private:
    Ref<Collider2D> collider_;
    Vector2 point_;
    Vector2 normal_;
    float distance_ = 0.0f;
    float fraction_ = 0.0f;
    Vector2 centroid_;
};

} // namespace engine
