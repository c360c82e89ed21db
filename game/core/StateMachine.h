#pragma once
#include "game/core/EventHandler.h"
#include "game/core/FsmState.h"
#include "game/core/StateMachineParts.h"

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
    detail::StatesByClass<State> States;
    State* CurrentState = nullptr;

    // Initializes the state and keeps it under its class. A second state of a class already added is
    // refused: the machine changes state by class, so it could never be reached.
    void AddState(std::unique_ptr<State> state) {
        const std::type_index type = detail::CheckNewState(States, state.get(), "StateMachine");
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
        State* next = detail::FindStateOfClass<R>(States, "StateMachine");
        CurrentState->End();
        PreviousState = CurrentState;
        CurrentState = next;
        CurrentState->Begin();
        TimeInState = 0.0f; // after Begin: Begin still sees the time of the state being left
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
