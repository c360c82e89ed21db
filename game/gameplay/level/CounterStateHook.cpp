/*
 * Adds 1 to the animator's counter at each state entry: after a reset to 0, two entries alone
 * bring it to 2.
 */
#include "game/gameplay/level/CounterStateHook.h"

#include "engine/animation/Animator.h"
#include "game/gameplay/level/CollectibleDisplay.h"

namespace gloamwick {

GLOAMWICK_STATE_BEHAVIOUR(CounterStateHook);

void CounterStateHook::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
    animator->SetInteger(CollectibleDisplay::kCounter,
                         animator->GetInteger(CollectibleDisplay::kCounter) + 1);
}

} // namespace gloamwick
