#pragma once
#include "game/core/EventHandler.h"
#include "game/core/FsmState.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace gloamwick {

// A small state machine over an owner. It holds one state object per state class for its whole life
// and changes state by class. The owner makes it with its first state, adds the others at once, and
// drives it once a frame with the frame time.
template <class TOwner> class StateMachine {
  public:
    using State = FsmState<TOwner>;
    using StateChangedHandler = EventHandler<struct StateMachineChangedTag>;

    // Adds the initial state, makes it current and begins it.
    StateMachine(TOwner* owner, std::unique_ptr<State> initial) : Owner(owner) {
        State* first = initial.get();
        AddState(std::move(initial));
        CurrentState = first;
        CurrentState->Begin();
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    TOwner* Owner = nullptr;
    // The state left by the most recent change; none until the first change.
    State* PreviousState = nullptr;
    // Seconds in the current state; 0 right after every change.
    float TimeInState = 0.0f;
    std::unordered_map<std::type_index, std::unique_ptr<State>> States;
    State* CurrentState = nullptr;

    // Initializes the state and keeps it under its class. A second state of a class already added is
    // refused: the machine changes state by class, so it could never be reached.
    void AddState(std::unique_ptr<State> state) {
        if (state == nullptr) throw std::invalid_argument("StateMachine: no state to add");
        const std::type_index type(typeid(*state));
        if (States.contains(type))
            throw std::logic_error("StateMachine: a state of this class was added before: " +
                                   std::string(type.name()));
        state->Initialize(this, Owner);
        States.emplace(type, std::move(state));
    }

    // One frame: the time counts for the state that was current when the frame began; a change made
    // while checking transitions is updated in the same frame.
    void Update(float dt) {
        TimeInState += dt;
        CurrentState->CheckTransitions();
        CurrentState->Update(dt);
    }

    // The state of class R after the call. Asking for the current class changes nothing. A class that
    // was never added is refused before anything changes.
    template <class R> R* ChangeState() {
        if (typeid(*CurrentState) == typeid(R)) return static_cast<R*>(CurrentState);
        auto found = States.find(std::type_index(typeid(R)));
        if (found == States.end())
            throw std::logic_error("StateMachine: no state of this class was added: " +
                                   std::string(typeid(R).name()));
        CurrentState->End();
        PreviousState = CurrentState;
        CurrentState = found->second.get();
        CurrentState->Begin();
        TimeInState = 0.0f; // after Begin: Begin still sees the time of the state being left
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
