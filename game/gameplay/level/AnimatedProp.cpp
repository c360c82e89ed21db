#include "game/gameplay/level/AnimatedProp.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "engine/physics2d/Collider2D.h"
#include "game/core/GameEvents.h"
#include "game/core/IGraphGate.h"
#include "game/core/IGridObstacle.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/IEnemyManager.h"
#include "kits/skeleton/Animation.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"

namespace gloamwick {

GLOAMWICK_CLASS(AnimatedProp, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(UseProp);
    GLOAMWICK_METHOD(Rearm);
    GLOAMWICK_METHOD(ResetStateTriggers);
}

namespace {
bool OnBlockingLayer(const engine::GameObject& object) {
    for (const char* name : AnimatedProp::kBlockingLayers)
        if (const int layer = engine::ProjectSettings::NameToLayer(name);
            layer >= 0 && object.layer() == layer)
            return true;
    return false;
}
} // namespace

void AnimatedProp::Awake() {
    if (!Interactable) Interactable = GetComponent<gloamwick::Interactable>();
    if (GameEntity* linked = LinkedEntity.get()) linked->SetActive(false);
    Animator = GetComponentInChildren<engine::Animator>();
    Skeleton = GetComponentInChildren<skeleton::SkeletonAnimation>();
    Gate = GetComponentInChildren<IGraphGate>();
    if (!subscribed_) {
        GameEvents::add_PlayerDown({this, &AnimatedProp::OnPlayerDown});
        subscribed_ = true;
    }
    if (skeleton::SkeletonAnimation* animation = Skeleton.get()) {
        // Woken before its skeleton: its state must be there to be listened to.
        if (animation->skeletonDataAsset()) animation->Initialize(false);
        if (skeleton::AnimationState* state = animation->state()) {
            startHandler_ = state->Start.Add(
                [this](skeleton::AnimationState& s, int track) { OnAnimationStart(s, track); });
            completeHandler_ =
                state->Complete.Add([this](skeleton::AnimationState& s, int track, int passes) {
                    OnAnimationComplete(s, track, passes);
                });
            endHandler_ =
                state->End.Add([this](skeleton::AnimationState& s, int track) { OnAnimationEnd(s, track); });
        }
    }
    Busy = false;
    Obstacle = GetComponentInChildren<IGridObstacle>();
    for (engine::Collider2D* collider : GetComponentsInChildren<engine::Collider2D>()) {
        if (collider->isTrigger() || !collider->enabled() || !OnBlockingLayer(*collider->gameObject()))
            continue;
        BlockingCollider = collider;
        collider->SetIsTrigger(true); // standing still it blocks nothing
        break;
    }
}

void AnimatedProp::OnDestroy() {
    if (subscribed_) GameEvents::remove_PlayerDown({this, &AnimatedProp::OnPlayerDown});
    subscribed_ = false;
    if (skeleton::SkeletonAnimation* animation = Skeleton.get())
        if (skeleton::AnimationState* state = animation->state()) {
            state->Start.Remove(startHandler_);
            state->Complete.Remove(completeHandler_);
            state->End.Remove(endHandler_);
        }
    startHandler_ = completeHandler_ = endHandler_ = 0;
}

bool AnimatedProp::Trigger() {
    if (Busy) return false;
    Busy = true;
    gloamwick::Interactable* interactable = Interactable.get();
    if (interactable != nullptr && !interactable->Reusable) interactable->SetClosed(true);
    if (HasAnimation()) PlayState(IsState(kFirstState) ? kSecondState : kFirstState);
    if (ReleaseEntityOnTrigger && !IEnemyManager::PlayerSeen()) ReleaseLinkedEntity();
    return true;
}

void AnimatedProp::Rearm() {
    Busy = false;
    gloamwick::Interactable* interactable = Interactable.get();
    if (interactable != nullptr && !interactable->Reusable) interactable->SetClosed(false);
}

void AnimatedProp::ReleaseLinkedEntity() {
    if (GameEntity* linked = LinkedEntity.get()) linked->SetActive(true);
}

const std::string& AnimatedProp::AnimationOf(const std::string& name) const {
    return name == kFirstState ? FirstAnimationName : SecondAnimationName;
}

void AnimatedProp::PlayState(const std::string& name) {
    ResetStateTriggers();
    if (skeleton::SkeletonAnimation* animation = Skeleton.get()) {
        const std::string& chosen = AnimationOf(name);
        if (chosen.empty()) return; // this state plays nothing, and nothing is recorded
        // What the new state replaces ends inside this call: that end is not the prop's move ending,
        // and must not re-arm a prop that was just triggered.
        replacing_ = true;
        animation->SetAnimationName(chosen);
        replacing_ = false;
        CurrentStateName = animation->AnimationName();
        return;
    }
    if (engine::Animator* animator = Animator.get()) animator->SetTrigger(name);
    CurrentStateName = name;
}

bool AnimatedProp::IsState(const std::string& name) const {
    if (const skeleton::SkeletonAnimation* animation = Skeleton.get())
        return animation->AnimationName() == AnimationOf(name);
    if (const engine::Animator* animator = Animator.get())
        return animator->GetCurrentAnimatorStateInfo(0).IsName(name);
    return false;
}

bool AnimatedProp::HasAnimation() const {
    return Skeleton || Animator;
}

bool AnimatedProp::IsLooping() const {
    if (const skeleton::SkeletonAnimation* animation = Skeleton.get()) return animation->loop();
    if (const engine::Animator* animator = Animator.get())
        return animator->GetCurrentAnimatorStateInfo(0).loop;
    return false;
}

void AnimatedProp::ResetStateTriggers() {
    if (engine::Animator* animator = Animator.get()) {
        animator->ResetTrigger(kFirstState);
        animator->ResetTrigger(kSecondState);
    }
}

void AnimatedProp::HideGateBlocker(IGraphGate* gate, IGraphGate* other) {
    if (gate != nullptr && !gate->IsGateOpen()) {
        if (engine::Behaviour* blocker = gate->GateSecondBlocker()) {
            blocker->SetEnabled(false);
            return;
        }
    }
    if (other != nullptr)
        if (engine::Behaviour* blocker = other->GateSecondBlocker()) blocker->SetEnabled(false);
}

void AnimatedProp::SetBlocking(bool solid) {
    if (engine::Collider2D* collider = BlockingCollider.get()) collider->SetIsTrigger(!solid);
}

void AnimatedProp::UpdateObstacleGraph() {
    if (IGridObstacle* obstacle = Obstacle.get()) obstacle->UpdateGraph();
}

void AnimatedProp::OnAnimationStart(skeleton::AnimationState&, int) {
    if (!BlockingCollider) return;
    SetBlocking(true);
    StartCoroutine(GraphUpdateRoutine());
}

engine::Coroutine AnimatedProp::GraphUpdateRoutine() {
    // The grid follows the prop every physics step while it blocks, and once more after it let go.
    for (;;) {
        engine::Collider2D* collider = BlockingCollider.get();
        if (collider == nullptr || collider->isTrigger()) {
            co_await engine::NextFrame{};
            co_return;
        }
        co_await engine::WaitForFixedUpdate{};
        UpdateObstacleGraph();
    }
}

void AnimatedProp::OnAnimationComplete(skeleton::AnimationState&, int, int) {}

void AnimatedProp::OnAnimationEnd(skeleton::AnimationState&, int) {
    if (replacing_) return;
    Rearm();
    if (ReleaseEntityOnEnd && !IEnemyManager::PlayerSeen()) ReleaseLinkedEntity();
    SetBlocking(false);
}

void AnimatedProp::OnPlayerDown() {
    if (skeleton::SkeletonAnimation* animation = Skeleton.get()) {
        animation->SetTimeScale(0.0f);
        CurrentStateName = animation->AnimationName();
    } else if (engine::Animator* animator = Animator.get()) {
        animator->SetSpeed(0.0f);
    }
}

void AnimatedProp::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("ReleaseEntityOnTrigger", ReleaseEntityOnTrigger);
    v.Field("ReleaseEntityOnEnd", ReleaseEntityOnEnd);
    v.Field("LinkedEntity", LinkedEntity);
    v.Field("Interactable", Interactable);
    v.Field("FirstAnimationName", FirstAnimationName);
    v.Field("SecondAnimationName", SecondAnimationName);
}

} // namespace gloamwick
