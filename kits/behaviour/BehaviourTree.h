#pragma once
// Behaviour trees: composites (sequence, selector, parallel, priority and probability selectors),
// decorators (inverter, repeater, interruptor, conditional, timeout, wait until, sub-tree) and the
// action and condition leaves. A tree ticks its root once per update; a node that is reset while
// running stops what runs below it.
#include "kits/behaviour/Graph.h"

#include <memory>
#include <string>
#include <vector>

namespace behaviour {

class BehaviourTree;

class BTNode {
  public:
    virtual ~BTNode() = default;

    // Ticks the node; its status is kept until the node is reset or entered again.
    // A node that ended and is entered again starts afresh.
    Status Execute(BehaviourTree& tree) {
        if (status_ == Status::Success || status_ == Status::Failure) Reset();
        return status_ = OnExecute(tree);
    }
    // Back to resting; running actions below are interrupted (OnStop).
    void Reset() {
        if (status_ != Status::Resting) ResetNow();
    }
    // The graph pauses: running actions below get OnPause.
    virtual void Pause();

    Status status() const { return status_; }
    const std::vector<BTNode*>& children() const { return children_; }
    void AddChild(BTNode& child) { children_.push_back(&child); }

    // The node's own settings in content (beside "id", "type" and "children").
    virtual void VisitFields(engine::FieldVisitor&) {}
    // How many children the node takes.
    virtual std::size_t minChildren() const { return 0; }
    virtual std::size_t maxChildren() const { return 0; }
    // The tasks it holds, for the graph to attach; nested graphs attach here too.
    virtual void CollectTasks(Graph&) {}
    virtual void AttachNested(GraphOwner*, Blackboard&, Graph&) {}
    // After the children are known (sizes its own per-child state).
    virtual void OnChildrenSet() {}

  protected:
    virtual Status OnExecute(BehaviourTree& tree) = 0;
    virtual void OnReset() {}
    void ResetChildren(std::size_t from = 0);

  private:
    void ResetNow();
    std::vector<BTNode*> children_;
    Status status_ = Status::Resting;
};

// ---- composites -------------------------------------------------------------------------------

class Composite : public BTNode {
  public:
    std::size_t minChildren() const override { return 1; }
    std::size_t maxChildren() const override { return static_cast<std::size_t>(-1); }
};

// Children in order until one ends with `stopOn` (or runs); with `dynamic`, earlier children are
// checked again every tick and a change interrupts the child that runs.
class OrderedComposite : public Composite {
  public:
    bool dynamic = false;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("dynamic", dynamic); }

  protected:
    explicit OrderedComposite(Status stopOn) : stopOn_(stopOn) {}
    Status OnExecute(BehaviourTree& tree) override;
    void OnReset() override { current_ = 0; }

  private:
    Status stopOn_;
    std::size_t current_ = 0;
};

// Children in order until one fails.
class Sequence : public OrderedComposite {
  public:
    Sequence() : OrderedComposite(Status::Failure) {}
};

// Children in order until one succeeds.
class Selector : public OrderedComposite {
  public:
    Selector() : OrderedComposite(Status::Success) {}
};

// Every child each tick. FirstFailure: fails when one fails, succeeds when all succeeded;
// FirstSuccess the other way round; FirstSuccessOrFailure ends with the first child that ends.
// With `dynamic`, children that finished run again. Ending interrupts the children still running.
class Parallel : public Composite {
  public:
    enum class Policy { FirstFailure, FirstSuccess, FirstSuccessOrFailure };
    Policy policy = Policy::FirstFailure;
    bool dynamic = false;
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    Status OnExecute(BehaviourTree& tree) override;
};

// A selector whose order is by priority, highest first, taken when it is entered.
class PrioritySelector : public Composite {
  public:
    std::vector<BBParameter<float>> priorities; // one per child
    void VisitFields(engine::FieldVisitor& v) override { v.Field("priorities", priorities); }
    void OnChildrenSet() override;

  protected:
    Status OnExecute(BehaviourTree& tree) override;
    void OnReset() override { current_ = 0; }

  private:
    std::vector<std::size_t> order_;
    std::size_t current_ = 0;
};

// Picks a child at random by weight; when it fails, picks again among the others.
class ProbabilitySelector : public Composite {
  public:
    std::vector<BBParameter<float>> weights; // one per child
    void VisitFields(engine::FieldVisitor& v) override { v.Field("weights", weights); }
    void OnChildrenSet() override;

  protected:
    Status OnExecute(BehaviourTree& tree) override;
    void OnReset() override;

  private:
    std::size_t Pick();
    std::vector<char> tried_;
    std::size_t current_ = static_cast<std::size_t>(-1);
};

// ---- decorators -------------------------------------------------------------------------------

class Decorator : public BTNode {
  public:
    std::size_t minChildren() const override { return 1; }
    std::size_t maxChildren() const override { return 1; }

  protected:
    BTNode& child() const { return *children().front(); }
};

class Inverter : public Decorator {
  protected:
    Status OnExecute(BehaviourTree& tree) override;
};

// Runs its child again when it ends: a number of times, until it succeeds or fails, or for ever.
class Repeater : public Decorator {
  public:
    enum class Mode { Times, UntilSuccess, UntilFailure, Forever };
    Mode mode = Mode::Times;
    BBParameter<int> times{1};
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    Status OnExecute(BehaviourTree& tree) override;
    void OnReset() override { count_ = 0; }

  private:
    int count_ = 0;
};

// A decorator with a condition.
class ConditionDecorator : public Decorator {
  public:
    TaskSlot<ConditionTask> condition;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("condition", condition); }
    void CollectTasks(Graph& graph) override;
};

// While the condition holds, the child is interrupted and the node fails.
class Interruptor : public ConditionDecorator {
  protected:
    Status OnExecute(BehaviourTree& tree) override;
};

// Enters the child only when the condition holds (fails otherwise); with `dynamic` the condition is
// checked on every tick and a false one interrupts the running child.
class Conditional : public ConditionDecorator {
  public:
    bool dynamic = false;
    void VisitFields(engine::FieldVisitor& v) override {
        ConditionDecorator::VisitFields(v);
        v.Field("dynamic", dynamic);
    }

  protected:
    Status OnExecute(BehaviourTree& tree) override;
};

// Runs until the condition holds, then runs the child.
class WaitUntil : public ConditionDecorator {
  protected:
    Status OnExecute(BehaviourTree& tree) override;
    void OnReset() override { passed_ = false; }

  private:
    bool passed_ = false;
};

// Fails and interrupts the child once it has run `seconds` of game time.
class Timeout : public Decorator {
  public:
    BBParameter<float> seconds{1.0f};
    void VisitFields(engine::FieldVisitor& v) override { v.Field("seconds", seconds); }

  protected:
    Status OnExecute(BehaviourTree& tree) override;

  private:
    double start_ = 0.0;
};

class BehaviourTreeAsset;

// A tree file run inside another graph (a sub-tree node, a state), on the same owner and blackboard.
class NestedTree {
  public:
    std::shared_ptr<BehaviourTreeAsset> asset;

    // Makes the tree from the file the first time.
    void Attach(GraphOwner* owner, Blackboard& blackboard, Graph& parent);
    // One pass over its root.
    Status Tick();
    // Interrupts what runs in it; with `disable`, its conditions become inactive too.
    void Reset(bool disable = false);
    void Pause();
    BehaviourTree* instance() const { return instance_.get(); }

  private:
    std::unique_ptr<BehaviourTree> instance_;
};

// Another tree file, run as this node.
class SubTree : public BTNode {
  public:
    NestedTree tree;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("tree", tree.asset); }
    void AttachNested(GraphOwner* owner, Blackboard& blackboard, Graph& parent) override {
        tree.Attach(owner, blackboard, parent);
    }
    void Pause() override { tree.Pause(); }

  protected:
    Status OnExecute(BehaviourTree&) override { return tree.Tick(); }
    void OnReset() override { tree.Reset(); }
};

// ---- leaves -----------------------------------------------------------------------------------

class ActionNode : public BTNode {
  public:
    TaskSlot<ActionTask> action;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("task", action); }
    void CollectTasks(Graph& graph) override { graph.AddTask(*action.task); }
    void Pause() override { action.task->Pause(); }

  protected:
    Status OnExecute(BehaviourTree&) override { return action.task->Execute(); }
    void OnReset() override { action.task->Interrupt(); }
};

class ConditionNode : public BTNode {
  public:
    TaskSlot<ConditionTask> condition;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("task", condition); }
    void CollectTasks(Graph& graph) override { graph.AddTask(*condition.task); }

  protected:
    Status OnExecute(BehaviourTree&) override {
        return condition.task->Check() ? Status::Success : Status::Failure;
    }
};

// ---- the tree ---------------------------------------------------------------------------------

class BehaviourTree : public Graph {
  public:
    // Start again after the root ends (otherwise the tree stops with the root's result).
    bool repeat = true;
    // Seconds of game time between ticks (0: every update).
    float updateInterval = 0.0f;

    // Takes the nodes; `root` is one of them.
    void SetNodes(std::vector<std::unique_ptr<BTNode>> nodes, BTNode* root);
    BTNode* root() const { return root_; }
    const std::vector<std::unique_ptr<BTNode>>& nodes() const { return nodes_; }

    // One pass over the root, whatever the interval (a sub-tree's parent calls this).
    Status TickRoot();

  protected:
    void OnGraphStarted() override;
    void OnGraphUpdate() override;
    void OnGraphStopped() override;
    void OnGraphPaused() override;
    void OnGraphAttached() override;

  private:
    std::vector<std::unique_ptr<BTNode>> nodes_;
    BTNode* root_ = nullptr;
    double lastTick_ = 0.0;
    bool ticked_ = false;
};

// A behaviour tree file (.bt).
class BehaviourTreeAsset : public GraphAsset {
  public:
    std::unique_ptr<BehaviourTree> InstantiateTree() const {
        return std::unique_ptr<BehaviourTree>(static_cast<BehaviourTree*>(Instantiate().release()));
    }

  protected:
    std::unique_ptr<Graph> Build(const engine::AssetFile& file, DeclaredVariables* declared) const override;
};

} // namespace behaviour
