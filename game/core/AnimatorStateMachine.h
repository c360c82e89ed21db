#pragma once
#include "game/core/AnimatorFsmState.h"
#include "game/core/EventHandler.h"
#include "game/core/StateMachineParts.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace gloamwick {

// A state machine whose states follow the states of an animator: while the current state is tied to
// an animator state that is not the animator's current one on layer 0, the machine waits. It keeps no
// previous state and no time in state.
template <class TOwner, class TAnimator = engine::Animator> class AnimatorStateMachine {
  public:
    using State = AnimatorFsmState<TOwner, TAnimator>;
    using StateChangedHandler = EventHandler<struct AnimatorStateMachineChangedTag>;

    AnimatorStateMachine(TAnimator* animator, TOwner* owner, std::unique_ptr<State> initial)
        : Owner(owner), Animator(animator) {
        State* first = initial.get();
        AddState(std::move(initial));
        CurrentState = first;
        CurrentState->Begin();
    }
    AnimatorStateMachine(const AnimatorStateMachine&) = delete;
    AnimatorStateMachine& operator=(const AnimatorStateMachine&) = delete;

    TOwner* Owner = nullptr;
    State* CurrentState = nullptr;
    TAnimator* Animator = nullptr;
    detail::StatesByClass<State> States;

    void AddState(std::unique_ptr<State> state) {
        const std::type_index type = detail::CheckNewState(States, state.get(), "AnimatorStateMachine");
        state->Initialize(this, Owner);
        States.emplace(type, std::move(state));
    }

    // A state entered by its transition check is first updated in the next frame.
    void Update(float dt) {
        const auto info = Animator->GetCurrentAnimatorStateInfo(0);
        if (CurrentState->StateHash != 0 && CurrentState->StateHash != info.fullPathHash) return;
        State* before = CurrentState;
        CurrentState->CheckTransitions();
        if (CurrentState != before) return;
        CurrentState->Update(info, dt);
    }

    template <class R> R* ChangeState() {
        if (typeid(*CurrentState) == typeid(R)) return static_cast<R*>(CurrentState);
        State* next = detail::FindStateOfClass<R>(States, "AnimatorStateMachine");
        CurrentState->End();
        CurrentState = next;
        CurrentState->Begin();
        stateChanged_.Raise();
        // R's Begin (or a listener) may have moved on to another state already: then there is no R
        // to hand back.
        return CurrentState == next ? static_cast<R*>(next) : nullptr;
    }

    void add_StateChanged(StateChangedHandler handler) { stateChanged_.Add(handler); }
    void remove_StateChanged(StateChangedHandler handler) { stateChanged_.Remove(handler); }

  private:
    detail::StateChangedListeners<StateChangedHandler> stateChanged_;
};

} // namespace gloamwick
