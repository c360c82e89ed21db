#pragma once
#include "engine/animation/StateMachineBehaviour.h"

namespace gloamwick {

// Counts one pass through its state in the collectible marker's counter int.
class CounterStateHook : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
};

} // namespace gloamwick
