#pragma once
// State machines: states that run a list of actions or a nested behaviour tree, left by transitions
// whose condition holds or, without a condition, when the state has finished. Transitions of the
// "any state" list are checked from every state.
#include "kits/behaviour/BehaviourTree.h"
#include "kits/behaviour/Graph.h"

#include <memory>
#include <string>
#include <vector>

namespace behaviour {

class StateMachine;

struct Transition {
    std::string to;
    TaskSlot<ConditionTask> condition; // none: taken when the state has finished
    std::size_t target = 0;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("to", to);
        v.Field("condition", condition);
    }
};

class State {
  public:
    virtual ~State() = default;
    std::string name;
    std::vector<Transition> transitions;

    bool finished() const { return status_ != Status::Running; }
    Status status() const { return status_; }

    void Enter(StateMachine& fsm);
    void Update(StateMachine& fsm);
    void Exit();
    virtual void Pause() {}

    virtual void VisitFields(engine::FieldVisitor&) {}
    virtual void CollectTasks(Graph& graph);
    virtual void AttachNested(GraphOwner*, Blackboard&, Graph&) {}

  protected:
    virtual void OnEnter(StateMachine&) {}
    // Runs the state's work; gives Running until it has finished.
    virtual Status OnUpdate(StateMachine&) = 0;
    virtual void OnExit() {}

  private:
    Status status_ = Status::Resting;
};

// Runs its actions one after the other (or all at once with `parallel`); finishes when all ended.
class ActionState : public State {
  public:
    std::vector<TaskSlot<ActionTask>> actions;
    bool parallel = false;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("actions", actions);
        v.Field("parallel", parallel);
    }
    void CollectTasks(Graph& graph) override;
    void Pause() override;

  protected:
    void OnEnter(StateMachine&) override { current_ = 0; }
    Status OnUpdate(StateMachine& fsm) override;
    void OnExit() override;

  private:
    std::size_t current_ = 0;
};

// Runs a behaviour tree file; finishes when its root ends.
class NestedTreeState : public State {
  public:
    NestedTree tree;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("tree", tree.asset); }
    void AttachNested(GraphOwner* owner, Blackboard& blackboard, Graph& parent) override {
        tree.Attach(owner, blackboard, parent);
    }
    void Pause() override { tree.Pause(); }

  protected:
    Status OnUpdate(StateMachine&) override;
    void OnExit() override { tree.Reset(true); }
};

class StateMachine : public Graph {
  public:
    void SetStates(std::vector<std::unique_ptr<State>> states, std::size_t start,
                   std::vector<Transition> anyState = {});
    const std::vector<std::unique_ptr<State>>& states() const { return states_; }
    State* currentState() const { return running() ? current_ : nullptr; }
    std::string currentStateName() const override;
    // Leaves the current state for the named one; false when there is no such state.
    bool EnterState(std::string_view name);

  protected:
    void OnGraphStarted() override;
    void OnGraphUpdate() override;
    void OnGraphStopped() override;
    void OnGraphPaused() override;
    void OnGraphAttached() override;

  private:
    bool running() const { return isRunning() && current_ != nullptr; }
    void Go(std::size_t index);
    // The transition to take now, or nullptr.
    const Transition* Due(const std::vector<Transition>& list, bool finished) const;

    std::vector<std::unique_ptr<State>> states_;
    std::vector<Transition> anyState_;
    std::size_t start_ = 0;
    State* current_ = nullptr;
};

// A state machine file (.fsm).
class StateMachineAsset : public GraphAsset {
  protected:
    std::unique_ptr<Graph> Build(const engine::AssetFile& file, DeclaredVariables* declared) const override;
};

} // namespace behaviour
