/*
 * Moves a prop with tweens between its start and an end point, each use first passing the base
 * class's Trigger. Awake measures the way, MoveToTarget runs a share of it, and OnMoveComplete
 * chooses the next target and makes the prop usable again. A forward move that finds its way
 * blocked goes through that same ending, so a stopped prop is left ready for use. Target,
 * StartPosition and PathLength carry the state from one move to the next.
 */
#include "game/gameplay/level/TweenMover.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"
#include "game/core/IGraphGate.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/motion/GameEntity.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Ease.h"
#include "kits/tween/Shortcuts.h"
#include "kits/tween/Tween.h"

#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(TweenMover, AnimatedProp) {
    GLOAMWICK_METHOD(MoveToTarget);
    GLOAMWICK_METHOD(ReturnToStart);
    GLOAMWICK_METHOD(RotateBack);
}

namespace {
engine::Vector2 Flat(engine::Vector3 v) {
    return engine::Vector2(v.x, v.y);
}
} // namespace

void TweenMover::Awake() {
    AnimatedProp::Awake();
    Body = GetComponent<engine::Collider2D>();
    // Half the diagonal of the bounds: a flat box of 3 by 4 gives 2.5. The probe starts at the
    // centre, so this carries it about to the body's edge.
    if (engine::Collider2D* body = Body.get()) ProbeDistance = body->bounds().size().magnitude() * 0.5f;
    ReleaseEntityOnTrigger = true;
    StartPosition = transform()->position();
    StartRotation = transform()->eulerAngles();
    if (engine::Transform* end = EndPoint.get()) {
        Target = Flat(end->position());
        PathLength = engine::Vector2::Distance(Flat(StartPosition), Target);
    }
    // The move's time is its share of the way: with no way to go there is nothing to share.
    if (!(PathLength > 0.0f))
        engine::Debug::LogError("TweenMover: " + gameObject()->name() +
                                " has no end point away from its start");
}

void TweenMover::MoveToTarget() {
    // The length is tested first, so that a prop with nowhere to go does not spend its Trigger; it
    // also guards the division below.
    if (!(PathLength > 0.0f) || !Trigger()) return;
    const engine::Vector2 from = Flat(transform()->position());
    // Keeps the speed even after an early stop: with Duration 2 and a way of 8, a prop 6 short of
    // its target takes 1.5 seconds.
    const float duration = engine::Vector2::Distance(from, Target) * Duration / PathLength;
    const engine::Vector2 way = (Target - from).normalized();
    // Each axis is rounded to -1, 0 or 1 for the probe: (0.95, 0.31) becomes (1, 0), while (0.71,
    // 0.71) becomes (1, 1).
    MoveDirection = engine::Vector2(std::nearbyint(way.x), std::nearbyint(way.y));
    tweenkit::DOMove(transform(), engine::Vector3(Target.x, Target.y, 0.0f), duration)
        .SetEase(tweenkit::EaseFromInt(Ease))
        .OnStart([this] { CheckBlocked(); })
        .OnUpdate([this] { UpdateObstacle(); })
        .OnComplete([this] { OnMoveComplete(); });
}

void TweenMover::ReturnToStart() {
    if (!Trigger()) return;
    const tweenkit::Ease ease = tweenkit::EaseFromInt(Ease);
    // Takes the full Duration from wherever the prop stands, unlike MoveToTarget. This tween alone
    // carries the completion callback, so the ending runs once although the rotation is tweened
    // beside it.
    tweenkit::DOMove(transform(), StartPosition, Duration)
        .SetEase(ease)
        .OnUpdate([this] { UpdateObstacle(); })
        .OnComplete([this] { OnMoveComplete(); });
    tweenkit::DORotate(transform(), StartRotation, Duration).SetEase(ease);
}

void TweenMover::RotateBack() {
    if (!Trigger()) return;
    tweenkit::DORotate(transform(), StartRotation, Duration)
        .SetEase(tweenkit::EaseFromInt(Ease))
        .OnComplete([this] { OnMoveComplete(); });
}

void TweenMover::CheckBlocked() {
    engine::Collider2D* body = Body.get();
    const ColorPalette* palette = GameManager::ColorPalette();
    if (body == nullptr || palette == nullptr) return;
    const engine::Vector2 centre = Flat(body->bounds().center());
    // Run from the tween's OnStart, so the way is probed once as the move begins, not again on
    // each update.
    const engine::RaycastHit2D hit =
        engine::Physics2D::CircleCast(centre, 0.5f, MoveDirection, ProbeDistance, palette->CastMask.value);
    if (!hit) return;
    // A paused tween does not reach its own OnComplete, so the ending is called by hand; without
    // it the prop would not be re-armed.
    tweenkit::DOTween::Pause(transform());
    OnMoveComplete();
}

void TweenMover::UpdateObstacle() {
    UpdateObstacleGraph();
}

void TweenMover::OnMoveStart() {
    UpdateObstacle();
    SetBlocking(true);
}

void TweenMover::OnAnimationStart(skeleton::AnimationState&, int) {
    OnMoveStart();
}

void TweenMover::OnMoveComplete() {
    if (HasAnimation()) PlayState(kSecondState);
    if (gloamwick::Interactable* interactable = Interactable.get())
        gloamwick::Interactable::StopSound(interactable->UseSound.get());
    const engine::Vector3 at = transform()->position();
    // At the start the next target is the end point, and at the end it is the start. Anywhere
    // between, Target stays, so the next MoveToTarget carries on the same way.
    if (at == StartPosition) {
        if (engine::Transform* end = EndPoint.get()) Target = Flat(end->position());
    } else if (engine::Transform* end = EndPoint.get(); end != nullptr && at == end->position()) {
        Target = Flat(StartPosition);
    }
    SetBlocking(false);
    Rearm();
    if (IGraphGate* gate = Gate.get()) HideGateBlocker(gate, nullptr);
    // Released whoever sees the player: the move is over either way.
    if (ReleaseEntityOnEnd) ReleaseLinkedEntity();
    // Comes last, when the blocking is already off and the prop stands at its resting place.
    UpdateObstacle();
}

void TweenMover::KillTweens(engine::Component* component) {
    // Tweens are found by their target, the transform. Killing them does not complete them, so
    // OnMoveComplete is not run.
    if (component != nullptr) tweenkit::DOTween::Kill(component->transform());
}

void TweenMover::VisitFields(engine::FieldVisitor& v) {
    AnimatedProp::VisitFields(v);
    v.Field("EndPoint", EndPoint);
    v.Field("Duration", Duration);
    v.Field("Ease", Ease);
}

} // namespace gloamwick
