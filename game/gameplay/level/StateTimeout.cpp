/*
 * Advances a timer kept in an animator parameter on each state update and clears a flag once it
 * runs out; Elapsed merely mirrors that parameter.
 */
#include "game/gameplay/level/StateTimeout.h"

#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"

namespace gloamwick {

GLOAMWICK_STATE_BEHAVIOUR(StateTimeout);

void StateTimeout::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
    Elapsed = animator->GetFloat(kTimer);
}

void StateTimeout::OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
    float t = animator->GetFloat(kTimer);
    Elapsed = t;
    if (t < 0.0f) return;
    t += engine::Time::deltaTime();
    if (t > Timeout) {
        animator->SetBool(kFlag, false);
        // With Timeout at 3, a timer of 2.99 plus a 0.02 frame clears the flag; the -1 then makes
        // later updates return early.
        t = -1.0f;
    }
    Elapsed = t;
    animator->SetFloat(kTimer, t);
}

void StateTimeout::VisitFields(engine::FieldVisitor& v) {
    v.Field("Timeout", Timeout);
    v.Field("Elapsed", Elapsed);
}

} // namespace gloamwick
