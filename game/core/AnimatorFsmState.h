#pragma once
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace gloamwick {

template <class TOwner, class TAnimator> class AnimatorStateMachine;

// A state of an AnimatorStateMachine: tied to one state of the animator (by the full-path hash of
// that state; 0 ties it to none), updated with the animator's state information of layer 0. The
// animator is the engine's unless a test gives another with the same two members.
template <class TOwner, class TAnimator = engine::Animator> class AnimatorFsmState {
  public:
    using StateInfo = std::decay_t<decltype(std::declval<TAnimator&>().GetCurrentAnimatorStateInfo(0))>;

    explicit AnimatorFsmState(std::int32_t stateHash = 0) : StateHash(stateHash) {}
    // The animator state's full-path name, hashed as the animator hashes it.
    explicit AnimatorFsmState(std::string_view fullPathName)
        : StateHash(TAnimator::StringToHash(fullPathName)) {}
    virtual ~AnimatorFsmState() = default;

    AnimatorStateMachine<TOwner, TAnimator>* Machine = nullptr;
    TOwner* Owner = nullptr;
    std::int32_t StateHash = 0;

    void Initialize(AnimatorStateMachine<TOwner, TAnimator>* machine, TOwner* owner) {
        Machine = machine;
        Owner = owner;
        OnInitialized();
    }

    virtual void OnInitialized() {}
    virtual void Begin() {}
    virtual void CheckTransitions() {}
    virtual void Update(const StateInfo& info, float dt) = 0;
    virtual void End() {}
};

} // namespace gloamwick
