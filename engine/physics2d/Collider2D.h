#pragma once
#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {

class Rigidbody2D;

namespace detail {
struct ColliderState;
class ShapeSink;
} // namespace detail

// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or above it;
// without one it is static. It follows its transform's position, rotation and scale, and every query
// sees a change at once. A disabled collider (or one on an inactive object) is out of the physics
// world: its contacts end with exit messages.
class Collider2D : public Behaviour {
  public:
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The world-space box around the collider's shapes; empty (all zero) while it is not in the world.
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // Whether the two were in contact (trigger or collision) at the last physics step.
    bool IsTouching(const Collider2D* other) const;
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

    // The collider's shapes, in its local space, handed to the sink (engine internal).
    virtual void BuildShapes(detail::ShapeSink& sink) const = 0;
    detail::ColliderState* physicsState() const { return state_.get(); }

  protected:
    Collider2D();
    // A shape field changed: the physics world rebuilds the shapes before its next use.
    void ShapeChanged();

  private:
    Vector2 offset_;
    bool isTrigger_ = false;
    std::unique_ptr<detail::ColliderState> state_;
};

} // namespace engine
