/*
 * Drives a prop through use, animation and re-arming. Trigger marks it busy, closes a non-reusable
 * interactable and starts the other state's animation; the skeleton's end event then passes
 * through OnSkeletonEnd to OnAnimationEnd, which re-arms it. A linked entity is switched off at
 * Awake and can be released at the use or at the animation's end, provided the player is not seen
 * at that moment. PlayState and OnSkeletonEnd share the replacing flag and the last played name to
 * tell the awaited end from others.
 */
#include "game/gameplay/level/AnimatedProp.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/IEnemyManager.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"

namespace gloamwick {

GLOAMWICK_CLASS(AnimatedProp, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(UseProp);
    GLOAMWICK_METHOD(Rearm);
}

void AnimatedProp::Awake() {
    if (!Interactable) Interactable = GetComponent<gloamwick::Interactable>();
    if (GameEntity* linked = LinkedEntity.get()) linked->SetActive(false);
    Skeleton = GetComponentInChildren<skeleton::SkeletonAnimation>();
    Busy = false;
}

void AnimatedProp::OnDestroy() {
    if (endHandler_ == 0) return;
    if (skeleton::SkeletonAnimation* skeleton = Skeleton.get(); skeleton != nullptr && skeleton->state())
        skeleton->state()->End.Remove(endHandler_);
    endHandler_ = 0;
}

// Any name other than the first state's selects the second animation, so a misspelt state does not
// fail but plays the second.
const std::string& AnimatedProp::AnimationOf(std::string_view state) const {
    return state == kFirstState ? FirstAnimationName : SecondAnimationName;
}

void AnimatedProp::PlayState(std::string_view state) {
    skeleton::SkeletonAnimation* skeleton = Skeleton.get();
    if (skeleton == nullptr) return;
    const std::string& animation = AnimationOf(state);
    if (animation.empty()) return;
    // The skeleton's state exists once it has initialised (its Awake); the end is heard from the
    // first use on, so a prop that is never used costs nothing.
    if (endHandler_ == 0 && skeleton->state() != nullptr)
        endHandler_ = skeleton->state()->End.Add([self = engine::Ref<AnimatedProp>(this)](auto&, int track) {
            if (AnimatedProp* prop = self.get()) prop->OnSkeletonEnd(track);
        });
    // The end of the animation being replaced is not the end of this one.
    replacing_ = true;
    skeleton->SetAnimationName(animation);
    replacing_ = false;
    // Read back from the skeleton, so this holds the animation's name rather than "Open" or
    // "Close". OnSkeletonEnd compares it with the skeleton's current animation.
    CurrentStateName = skeleton->AnimationName();
}

// Judges by what the skeleton is showing, not by a stored state. A change of animation made
// outside this class therefore also affects which state Trigger picks next.
bool AnimatedProp::IsState(std::string_view state) const {
    const skeleton::SkeletonAnimation* skeleton = Skeleton.get();
    return skeleton != nullptr && skeleton->AnimationName() == AnimationOf(state);
}

void AnimatedProp::OnSkeletonEnd(int track) {
    // Only the end of the state just played counts, not the one it replaced.
    if (track != 0 || !Busy || replacing_) return;
    const skeleton::SkeletonAnimation* skeleton = Skeleton.get();
    if (skeleton == nullptr || skeleton->AnimationName() != CurrentStateName) return;
    OnAnimationEnd();
}

void AnimatedProp::OnAnimationEnd() {
    // Re-arming does not depend on the entity: if the player is seen now, the prop is ready again
    // but the entity stays off, and this end does not try again.
    Rearm();
    if (GameEntity* linked = LinkedEntity.get();
        linked != nullptr && ReleaseEntityOnEnd && !IEnemyManager::PlayerSeen())
        linked->SetActive(true);
}

bool AnimatedProp::Trigger() {
    if (Busy) return false;
    // Set before anything else is called, so a second use arriving during the calls below is
    // refused.
    Busy = true;
    gloamwick::Interactable* interactable = Interactable.get();
    if (interactable != nullptr && !interactable->Reusable) interactable->SetClosed(true);
    // A skeleton showing the first animation goes to the second, and one showing anything else
    // goes to the first. Without a skeleton no end event follows, so the prop stays busy until
    // Rearm or SetBusy is called.
    if (HasAnimation()) PlayState(IsState(kFirstState) ? kSecondState : kFirstState);
    if (GameEntity* linked = LinkedEntity.get();
        linked != nullptr && ReleaseEntityOnTrigger && !IEnemyManager::PlayerSeen())
        linked->SetActive(true);
    return true;
}

// Undoes what Trigger did under the same Reusable test. If Reusable is turned on between the two,
// an interactable closed by Trigger is not reopened here.
void AnimatedProp::Rearm() {
    Busy = false;
    gloamwick::Interactable* interactable = Interactable.get();
    if (interactable != nullptr && !interactable->Reusable) interactable->SetClosed(false);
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
