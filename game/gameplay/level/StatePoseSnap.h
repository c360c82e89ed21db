#pragma once
#include "engine/animation/StateMachineBehaviour.h"

#include <string>

namespace gloamwick {

// Jumps its animator to the end pose of TargetState when its own state has just begun and the
// animator's kSpeedParameter is not positive: a prop that should already stand opened, say, when the
// level starts, rather than play its opening.
class StatePoseSnap : public engine::StateMachineBehaviour {
  public:
    static constexpr const char* kSpeedParameter = "PoseSpeed";

    std::string TargetState;
    // Whether there is a state to jump to; worked out on the first callback.
    bool Active = true;

    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
