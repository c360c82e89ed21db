/*
 * On entry to its state, sends the animator to the end of another state, unless the speed
 * parameter is positive or the state is already under way.
 */
#include "game/gameplay/level/StatePoseSnap.h"

#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"

namespace gloamwick {

GLOAMWICK_STATE_BEHAVIOUR(StatePoseSnap);

void StatePoseSnap::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int) {
    Active = !TargetState.empty();
    if (!Active || animator == nullptr) return;
    if (animator->GetFloat(kSpeedParameter) > 0.0f || info.normalizedTime > 0.0f) return;
    // Normalised time 1 is the clip's end, whatever its length in seconds.
    animator->Play(TargetState, 0, 1.0f);
}

void StatePoseSnap::VisitFields(engine::FieldVisitor& v) {
    v.Field("TargetState", TargetState);
}

} // namespace gloamwick
