/*
 * On entering its animator state, reads Shown from the CollectibleDisplay beside the animator and,
 * if it is set, jumps the shared counter to its end value.
 */
#include "game/gameplay/level/CollectibleStateHook.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "game/gameplay/level/CollectibleDisplay.h"

namespace gloamwick {

GLOAMWICK_STATE_BEHAVIOUR(CollectibleStateHook);

void CollectibleStateHook::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
    auto* display = animator->GetComponent<CollectibleDisplay>();
    if (display == nullptr)
        throw engine::NullReferenceException("CollectibleStateHook: the animator's object \"" +
                                             animator->gameObject()->name() + "\" has no CollectibleDisplay");
    // Until Collect has set Shown, the counter is left to CounterStateHook.
    if (!display->Shown) return;
    animator->StopPlayback();
    animator->SetInteger(CollectibleDisplay::kCounter, kEndCount);
}

} // namespace gloamwick
