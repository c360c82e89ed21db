#pragma once
#include "engine/Component.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct BodyState;
}

// The engine's numbers for these travel through content as they stand.
enum class RigidbodyType2D : std::int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D : std::int32_t { Force = 0, Impulse = 1 };
enum RigidbodyConstraints2D : std::int32_t {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePosition | FreezeRotation,
};

// A 2D rigid body. The colliders on its object and on children without a body of their own move with
// it. The body follows its transform when game code moves the transform, and the transform follows the
// body after each physics step. Angles are in degrees.
class Rigidbody2D : public Component {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // A body that is not simulated takes no part in contacts or queries, nor do its colliders.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Setting the position or rotation moves the body at once (a teleport): no sweep, velocity kept.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);
    // Reach that pose during the next physics step, sweeping there as if moved by velocity; the body's
    // own velocity is unchanged afterwards. The usual way to drive a kinematic body.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // Force: applied over the next physics step (dv = F / m · dt). Impulse: an instant change of
    // momentum (dv = F / m). Forces are used up by the step that applies them.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    // Linear drag: each step the velocity is multiplied by 1 / (1 + dt · drag). The same for angular drag.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // The body's whole mass, shared out over its colliders by area.
    float mass() const { return mass_; }
    void SetMass(float mass);
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & FreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

    detail::BodyState* physicsState() const { return state_.get(); }

  private:
    void Apply();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    int constraints_ = RigidbodyConstraintsNone;
    // Kept while the body is out of the simulation, and handed to it when it joins.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    std::unique_ptr<detail::BodyState> state_;
};

} // namespace engine
