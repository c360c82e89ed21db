#pragma once

namespace gloamwick {

template <class TOwner> class StateMachine;

// One state of a StateMachine over an owner (the player, its motor, the controls). A state class is
// added once to its machine, which then changes to it by naming the class. States that override an
// operation call the base operation first.
template <class TOwner> class FsmState {
  public:
    virtual ~FsmState() = default;

    StateMachine<TOwner>* Machine = nullptr;
    TOwner* Owner = nullptr;

    // Called once by the machine when the state is added.
    void Initialize(StateMachine<TOwner>* machine, TOwner* owner) {
        Machine = machine;
        Owner = owner;
        OnInitialized();
    }

    virtual void OnInitialized() {}
    // The state becomes the current one.
    virtual void Begin() {}
    // First in every update of the machine: where a state decides to change state.
    virtual void CheckTransitions() {}
    virtual void Update(float dt) = 0;
    // The state stops being the current one.
    virtual void End() {}
};

} // namespace gloamwick
