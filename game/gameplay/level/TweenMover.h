#pragma once
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/level/AnimatedProp.h"

namespace engine {
class Collider2D;
class Transform;
} // namespace engine

namespace gloamwick {

// A prop that slides between its start and an end point (a sliding shelf, a cart). A move stops
// early when something on the palette's cast layers lies ahead, and the next use goes on from where
// it stands in its share of the time. It re-arms itself on arrival, where the guards' grid is
// updated over it and a closed gate among its children hides its second blocker.
class TweenMover : public AnimatedProp {
  public:
    engine::Ref<engine::Transform> EndPoint;
    // Seconds for the whole way.
    float Duration = 1.0f;
    int Ease = 1;
    engine::Vector3 StartPosition;
    engine::Vector3 StartRotation;
    // Where the next forward move goes.
    engine::Vector2 Target;
    float PathLength = 0.0f;
    engine::Vector2 MoveDirection;
    engine::Ref<engine::Collider2D> Body;
    float ProbeDistance = 3.0f;

    void Awake() override;
    void MoveToTarget();
    void ReturnToStart();
    void RotateBack();
    void CheckBlocked();
    // The grid follows the mover (when it has an obstacle among its children).
    virtual void UpdateObstacle();
    virtual void OnMoveComplete();
    // A skeleton animation's start: the grid is updated and the blocking collider turns solid.
    void OnMoveStart();
    void OnAnimationStart(skeleton::AnimationState& state, int track) override;
    static void KillTweens(engine::Component* component);

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
