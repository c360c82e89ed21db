#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {
class Camera;
class Collider2D;
class Transform;
} // namespace engine

namespace camerakit {

class CameraBehaviour;

// One more thing the camera keeps in view, pulled towards in proportion to its weight.
struct FollowTarget {
    engine::Ref<engine::Transform> Target;
    float Weight = 1.0f;
    engine::Vector2 Offset;

    void VisitFields(engine::FieldVisitor& visitor);
};

// A 2D camera that follows its target collider (and any extra weighted targets) in the late update,
// after everything moved. The aim point is the weighted mean of the targets plus their offsets; the
// camera moves only once the aim leaves the dead zone around the camera, smoothed by the mode, and
// then each enabled camera behaviour on the list adds its contribution (the bounds confine it).
// Disabled, it stays where it is. A game's camera class derives from it and does its own start-up:
// Awake here takes the camera and its starting size and nothing else.
class FollowCamera : public engine::MonoBehaviour {
  public:
    // Smoothing modes: None puts the camera on its aim at once; Damped closes a share of the gap each
    // frame (about 63% every Damping seconds); SmoothDamp eases in and out like a critically damped
    // spring taking about Damping seconds; Linear moves at no more than MaxSpeed units a second.
    static constexpr int kNone = 0;
    static constexpr int kDamped = 1;
    static constexpr int kSmoothDamp = 2;
    static constexpr int kLinear = 3;

    engine::Ref<engine::Collider2D> Target;
    engine::Vector2 TargetOffset;
    float TargetWeight = 1.0f;
    std::vector<FollowTarget> Targets;
    int SmoothingMode = kDamped;
    float Damping = 0.2f;
    float MaxSpeed = 12.0f;
    // Half the size of the box around the camera's centre in which the aim may move freely.
    engine::Vector2 DeadZone;
    // The camera's size when the controller started.
    float StartingSize = 0.0f;
    std::vector<engine::Ref<CameraBehaviour>> Behaviours;

    void Awake() override;
    void LateUpdate() override;

    engine::Camera* camera() const { return camera_.get(); }
    float orthographicSize() const;
    void SetOrthographicSize(float size);
    // The weighted mean of the live targets' positions with their offsets; the camera's own
    // position when it has none.
    engine::Vector2 AimPoint() const;
    // Puts the camera on its aim point at once (x and y; its own z stays), through the behaviours.
    void SnapToTarget();
    // Adds every camera behaviour on the camera's object that is not on the list yet.
    void CollectBehaviours();
    // Where the camera would go this frame with `dt` seconds since the last one.
    engine::Vector2 Step(engine::Vector2 from, float dt);

    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    engine::Ref<engine::Camera> camera_;

  private:
    engine::Vector2 ThroughBehaviours(engine::Vector2 aim) const;
    engine::Vector2 velocity_;
};

} // namespace camerakit
