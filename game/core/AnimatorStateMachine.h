#pragma once
#include "game/core/AnimatorFsmState.h"
#include "game/core/EventHandler.h"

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
    std::unordered_map<std::type_index, std::unique_ptr<State>> States;

    void AddState(std::unique_ptr<State> state) {
        if (state == nullptr) throw std::invalid_argument("AnimatorStateMachine: no state to add");
        const std::type_index type(typeid(*state));
        if (States.contains(type))
            throw std::logic_error("AnimatorStateMachine: a state of this class was added before: " +
                                   std::string(type.name()));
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
        auto found = States.find(std::type_index(typeid(R)));
        if (found == States.end())
            throw std::logic_error("AnimatorStateMachine: no state of this class was added: " +
                                   std::string(typeid(R).name()));
        CurrentState->End();
        CurrentState = found->second.get();
        CurrentState->Begin();
        for (std::size_t i = 0; i < stateChanged_.size(); ++i)
            if (stateChanged_[i].IsAlive()) stateChanged_[i]();
        return static_cast<R*>(CurrentState);
    }

    void add_StateChanged(StateChangedHandler handler) {
        if (handler) stateChanged_.push_back(handler);
    }
    void remove_StateChanged(StateChangedHandler handler) {
        for (std::size_t i = stateChanged_.size(); i-- > 0;) {
            if (stateChanged_[i] == handler) {
                stateChanged_.erase(stateChanged_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

  private:
    std::vector<StateChangedHandler> stateChanged_;
};

} // namespace gloamwick
