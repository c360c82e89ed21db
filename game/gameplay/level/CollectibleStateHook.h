#pragma once
#include "engine/animation/StateMachineBehaviour.h"

namespace gloamwick {

// Ends the collectible marker's sequence once its item was collected in this visit: the counter
// int goes to 99, which the controller leaves the sequence on.
class CollectibleStateHook : public engine::StateMachineBehaviour {
  public:
    static constexpr int kEndCount = 99;
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
};

} // namespace gloamwick
