/*
 * Moves a 2D camera in the late update. LateUpdate gives the current position and frame time to
 * Step, which takes the weighted aim from AimPoint, trims it by the dead zone, passes it through
 * the behaviours and smooths the way there. SnapToTarget takes the same aim without dead zone or
 * smoothing. The velocity kept between frames belongs to the spring mode, so calling Step can
 * change later results even though it only returns a position.
 */
#include "kits/camera/FollowCamera.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/rendering/Camera.h"
#include "kits/camera/CameraBehaviour.h"

#include <algorithm>
#include <cmath>

namespace camerakit {

GLOAMWICK_CLASS(FollowCamera, engine::MonoBehaviour) {}

void FollowTarget::VisitFields(engine::FieldVisitor& v) {
    v.Field("Target", Target);
    v.Field("Weight", Weight);
    v.Field("Offset", Offset);
}

void FollowCamera::Awake() {
    camera_ = GetComponent<engine::Camera>();
    // Must follow the lookup above: the size is read through camera_ and is 0 without a camera.
    StartingSize = orthographicSize();
}

float FollowCamera::orthographicSize() const {
    return camera_ ? camera_->orthographicSize() : 0.0f;
}

void FollowCamera::SetOrthographicSize(float size) {
    if (camera_) camera_->SetOrthographicSize(size);
}

engine::Vector2 FollowCamera::AimPoint() const {
    engine::Vector2 sum;
    float weights = 0.0f;
    auto add = [&](const engine::Transform* target, float weight, engine::Vector2 offset) {
        // Skipping missing targets and weights of zero or less keeps the total positive whenever
        // something counts, so the final division is sound. Targets at x 0 with weight 1 and x 8
        // with weight 3 give 24 / 4 = 6.
        if (target == nullptr || weight <= 0.0f) return;
        const engine::Vector3 p = target->position();
        sum += (engine::Vector2(p.x, p.y) + offset) * weight;
        weights += weight;
    };
    if (const engine::Collider2D* target = Target.get()) add(target->transform(), TargetWeight, TargetOffset);
    for (const FollowTarget& extra : Targets)
        add(extra.Target.get(), extra.Weight, extra.Offset);
    if (weights <= 0.0f) {
        const engine::Vector3 own = transform()->position();
        return {own.x, own.y};
    }
    return sum / weights;
}

engine::Vector2 FollowCamera::ThroughBehaviours(engine::Vector2 aim) const {
    // Order matters: bounds placed last have the final word, while a behaviour after them can push
    // the aim outside again.
    for (const engine::Ref<CameraBehaviour>& behaviour : Behaviours)
        if (CameraBehaviour* b = behaviour.get(); b != nullptr && b->isActiveAndEnabled())
            aim += b->Contribution(*this, aim);
    return aim;
}

void FollowCamera::SnapToTarget() {
    const engine::Vector2 aim = ThroughBehaviours(AimPoint());
    const engine::Vector3 own = transform()->position();
    transform()->SetPosition(engine::Vector3(aim.x, aim.y, own.z));
    // Speed gathered before the jump would otherwise carry the spring away from the new position.
    velocity_ = {};
}

void FollowCamera::CollectBehaviours() {
    for (CameraBehaviour* behaviour : GetComponents<CameraBehaviour>()) {
        // Compared by pointer, so repeated calls add no duplicates; a behaviour listed twice would
        // contribute twice.
        const bool listed = std::any_of(Behaviours.begin(), Behaviours.end(),
                                        [behaviour](const auto& ref) { return ref.get() == behaviour; });
        if (!listed) Behaviours.emplace_back(behaviour);
    }
}

engine::Vector2 FollowCamera::Step(engine::Vector2 from, float dt) {
    engine::Vector2 aim = AimPoint();
    // Inside the dead zone the aim drags the camera only by as much as it leaves the box.
    auto deadAxis = [](float aim, float camera, float half) {
        // With the camera at 0 and a half size of 2, an aim of 5 gives 3 and an aim of 1 gives 0.
        // A half size of zero turns the dead zone off for that axis.
        if (half <= 0.0f) return aim;
        if (aim > camera + half) return aim - half;
        if (aim < camera - half) return aim + half;
        return camera;
    };
    aim = engine::Vector2(deadAxis(aim.x, from.x, DeadZone.x), deadAxis(aim.y, from.y, DeadZone.y));
    // Behaviours shape the goal before smoothing, so in the smoothed modes a camera outside its
    // bounds glides back in instead of jumping.
    aim = ThroughBehaviours(aim);
    // The floor keeps the divisions below finite when Damping is zero or negative.
    const float damping = std::max(Damping, 1e-4f);
    switch (SmoothingMode) {
    case kDamped: {
        // The exponential makes the result independent of frame rate for a still aim: with Damping
        // 0.2, two steps of 0.1 s leave the same 37% of the gap as one step of 0.2 s.
        const float keep = std::exp(-dt / damping);
        return aim + (from - aim) * keep;
    }
    case kSmoothDamp: {
        // A critically damped spring (the usual closed-form step).
        const float omega = 2.0f / damping;
        const float x = omega * dt;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const engine::Vector2 change = from - aim;
        const engine::Vector2 temp = (velocity_ + change * omega) * dt;
        velocity_ = (velocity_ - temp * omega) * decay;
        return aim + (change + temp) * decay;
    }
    case kLinear: {
        const engine::Vector2 gap = aim - from;
        const float distance = gap.magnitude();
        const float reach = MaxSpeed * dt;
        // Landing exactly on the aim prevents overshoot, and the zero test guards the division
        // below. At 12 units a second and a 0.02 s frame, the reach is 0.24 units.
        if (distance <= reach || distance <= 0.0f) return aim;
        return from + gap * (reach / distance);
    }
    default:
        velocity_ = {};
        return aim;
    }
}

void FollowCamera::LateUpdate() {
    const engine::Vector3 own = transform()->position();
    const engine::Vector2 next = Step(engine::Vector2(own.x, own.y), engine::Time::deltaTime());
    transform()->SetPosition(engine::Vector3(next.x, next.y, own.z));
}

void FollowCamera::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Target", Target);
    v.Field("TargetOffset", TargetOffset);
    v.Field("TargetWeight", TargetWeight);
    v.Field("Targets", Targets);
    v.Field("SmoothingMode", SmoothingMode);
    v.Field("Damping", Damping);
    v.Field("MaxSpeed", MaxSpeed);
    v.Field("DeadZone", DeadZone);
}

} // namespace camerakit
