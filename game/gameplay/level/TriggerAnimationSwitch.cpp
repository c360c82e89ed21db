/*
 * Trigger contacts with the tagged object are turned into an on or off state, shown by whichever
 * animation component Awake found. Contacts with other objects are ignored. SetState is the single
 * place that picks between skeleton and animator, and it can be called directly as well.
 */
#include "game/gameplay/level/TriggerAnimationSwitch.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "engine/physics2d/Collider2D.h"
#include "kits/skeleton/SkeletonAnimation.h"

namespace gloamwick {

GLOAMWICK_CLASS(TriggerAnimationSwitch, engine::MonoBehaviour) {}

void TriggerAnimationSwitch::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("OnAnimation", OnAnimation);
    v.Field("OffAnimation", OffAnimation);
}

void TriggerAnimationSwitch::Awake() {
    // Either lookup may find nothing; SetState copes with one or both missing.
    Animator = GetComponent<engine::Animator>();
    Skeleton = GetComponent<skeleton::SkeletonAnimation>();
}

void TriggerAnimationSwitch::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other != nullptr && other->gameObject()->CompareTag(kTag)) SetState(true);
}

void TriggerAnimationSwitch::OnTriggerExit2D(engine::Collider2D* other) {
    if (other != nullptr && other->gameObject()->CompareTag(kTag)) SetState(false);
}

void TriggerAnimationSwitch::SetState(bool on) {
    // The skeleton takes precedence: where both components exist, the animator gets no trigger.
    if (skeleton::SkeletonAnimation* skeleton = Skeleton.get()) {
        skeleton->SetAnimationName(on ? OnAnimation : OffAnimation);
        return;
    }
    if (engine::Animator* animator = Animator.get()) animator->SetTrigger(on ? kOnTrigger : kOffTrigger);
}

} // namespace gloamwick
