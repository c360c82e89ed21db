#pragma once
#include "engine/animation/StateMachineBehaviour.h"

namespace gloamwick {

// Times out its animator state. The timer lives in an animator float so that the rest of the
// controller can start it (0 or more) and stop it (below 0); past Timeout seconds the flag bool
// is cleared and the timer stopped.
class StateTimeout : public engine::StateMachineBehaviour {
  public:
    float Timeout = 3.0f;
    float Elapsed = 0.0f; // the last timer value seen

    static constexpr const char* kTimer = "Timer";
    static constexpr const char* kFlag = "Active";

    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
