/*
 * Builds behaviour trees from content and runs them. Build reads the node records, checks ids,
 * child counts, tasks and parentage, then wires the nodes and hands them to a BehaviourTree. A
 * graph update ticks the root, and Execute passes down to the children; composites keep their
 * place between ticks, so a child that returned Running is resumed. Reset passes down the same way
 * and clears that state, which is why finished branches are reset before they run again. A nested
 * tree is instantiated on its first attach and shares its parent's blackboard.
 */
#include "kits/behaviour/BehaviourTree.h"

#include "engine/content/AssetKinds.h"
#include "engine/content/FieldProblem.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>

namespace behaviour {

// ---- nodes ------------------------------------------------------------------------------------

namespace {
// An enum that content names by text: `names` in the enum's order.
template <class E, std::size_t N>
void VisitChoice(engine::FieldVisitor& v, std::string_view member, E& value, const char* const (&names)[N],
                 const char* what) {
    // Starts from the current choice, so a visitor that leaves the text alone leaves the value
    // alone. The value must be a valid index into `names`.
    std::string text = names[static_cast<std::size_t>(value)];
    v.Field(member, text);
    for (std::size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            value = static_cast<E>(i);
            return;
        }
    // Unknown text leaves the value as it was, and the problem lists the accepted names.
    std::string list;
    for (const char* name : names)
        list += (list.empty() ? "" : ", ") + std::string(name);
    engine::ReportFieldProblem(v, member, "\"" + text + "\" is not " + what + " (" + list + ")");
}
} // namespace

void BTNode::ResetNow() {
    OnReset();
    status_ = Status::Resting;
    ResetChildren();
}

void BTNode::ResetChildren(std::size_t from) {
    // Children before `from` keep their state, which lets a composite stop only the ones after the
    // child that took over.
    for (std::size_t i = from; i < children_.size(); ++i)
        children_[i]->Reset();
}

// Follows only the running children, so resting and finished branches are not told of the pause.
void BTNode::Pause() {
    for (BTNode* child : children_)
        if (child->status() == Status::Running) child->Pause();
}

// stopOn_ is the result that ends the pass early. With Failure every child has to succeed in turn;
// with Success the first child to succeed is enough. A dynamic pass asks again from child 0 on
// each tick, while a plain one resumes at current_.
Status OrderedComposite::OnExecute(BehaviourTree& tree) {
    const auto& kids = children();
    for (std::size_t i = dynamic ? 0 : current_; i < kids.size(); ++i) {
        const Status s = kids[i]->Execute(tree);
        if (s != Status::Running && s != stopOn_) continue;
        // An earlier child changed its mind: what ran after it stops.
        if (dynamic && i < current_) ResetChildren(i + 1);
        // A dynamic pass needs this too, to know what to stop: if child 2 was running and child 0
        // now returns Running, 0 < 2 resets children 1 onward and current_ becomes 0.
        if (s == Status::Running) current_ = i;
        return s;
    }
    // No child returned stopOn_, so the result is the opposite one.
    return stopOn_ == Status::Failure ? Status::Success : Status::Failure;
}

void Parallel::VisitFields(engine::FieldVisitor& v) {
    static const char* const names[] = {"FirstFailure", "FirstSuccess", "FirstSuccessOrFailure"};
    VisitChoice(v, "policy", policy, names, "a policy");
    v.Field("dynamic", dynamic);
}

Status Parallel::OnExecute(BehaviourTree& tree) {
    bool running = false;
    for (BTNode* child : children()) {
        Status s = child->status();
        // Without `dynamic` a finished child is not run again; its stored status goes on counting
        // until it is reset.
        if (dynamic || (s != Status::Success && s != Status::Failure)) {
            // A finished child has to be reset to start afresh, while a running one must keep its
            // progress.
            if (dynamic && s != Status::Running) child->Reset();
            s = child->Execute(tree);
        }
        const bool endsOnFailure = policy != Policy::FirstSuccess;
        const bool endsOnSuccess = policy != Policy::FirstFailure;
        // Children are taken in order, so those after the deciding one are not executed in this
        // tick. The reset stops the ones still running.
        if ((s == Status::Failure && endsOnFailure) || (s == Status::Success && endsOnSuccess)) {
            ResetChildren();
            return s;
        }
        if (s == Status::Running) running = true;
    }
    if (running) return Status::Running;
    // Nothing is running and no result ended the node early: under FirstSuccess no child
    // succeeded, and under the other policies none failed.
    return policy == Policy::FirstSuccess ? Status::Failure : Status::Success;
}

void PrioritySelector::OnChildrenSet() {
    // order_ holds child indices by rank, and `priorities` is indexed by child; both must match
    // the number of children before the first run.
    order_.resize(children().size());
    priorities.resize(children().size());
}

Status PrioritySelector::OnExecute(BehaviourTree& tree) {
    // Priorities are read only when a run begins, so a change while a child is running does not
    // reorder anything until the next run.
    if (status() != Status::Running) {
        // Highest first, equal ones in child order; by insertion, which needs no buffer.
        for (std::size_t i = 0; i < order_.size(); ++i) {
            // Priorities 1, 3, 3 give the order 0, then 1 0, then 1 2 0: the strict comparison
            // keeps child 1 ahead of its equal, child 2.
            std::size_t j = i;
            for (; j > 0 && priorities[order_[j - 1]].value() < priorities[i].value(); --j)
                order_[j] = order_[j - 1];
            order_[j] = i;
        }
        current_ = 0;
    }
    for (std::size_t i = current_; i < order_.size(); ++i) {
        const Status s = children()[order_[i]]->Execute(tree);
        if (s == Status::Failure) continue;
        // This is a rank in order_, not a child index. The next tick resumes here, so higher ranks
        // that failed are not tried again in this run.
        current_ = i;
        return s;
    }
    return Status::Failure;
}

void ProbabilitySelector::OnChildrenSet() {
    tried_.assign(children().size(), 0);
    // A list left empty in content is filled with 1, which makes the children equally likely.
    weights.resize(children().size(), BBParameter<float>(1.0f));
}

void ProbabilitySelector::OnReset() {
    std::fill(tried_.begin(), tried_.end(), 0);
    // The largest index stands for "no child chosen" and makes the next execution pick one.
    current_ = static_cast<std::size_t>(-1);
}

// Draws among the untried children in proportion to their weights, taking negative weights as 0.
// With weights 1, 2, 1 and a roll of 2.5, child 0 is passed (2.5 is not below 1), the roll becomes
// 1.5, and 1.5 < 2 picks child 1. Gives the "no child" index once all have been tried.
std::size_t ProbabilitySelector::Pick() {
    float total = 0.0f;
    for (std::size_t i = 0; i < tried_.size(); ++i)
        if (!tried_[i]) total += std::max(0.0f, weights[i].value());
    std::size_t last = static_cast<std::size_t>(-1);
    float roll = total > 0.0f ? engine::Random::Range(0.0f, total) : 0.0f;
    for (std::size_t i = 0; i < tried_.size(); ++i) {
        if (tried_[i]) continue;
        last = i;
        const float w = std::max(0.0f, weights[i].value());
        if (total > 0.0f && roll < w) return i;
        roll -= w;
    }
    return last; // the weights were all 0 (or the roll hit the very end): the last untried
}

Status ProbabilitySelector::OnExecute(BehaviourTree& tree) {
    for (;;) {
        if (current_ == static_cast<std::size_t>(-1)) {
            current_ = Pick();
            if (current_ == static_cast<std::size_t>(-1)) return Status::Failure;
        }
        const Status s = children()[current_]->Execute(tree);
        if (s != Status::Failure) return s;
        // A failed child leaves the draw and another is picked in the same tick. Every failure
        // marks one more child, so the loop ends.
        tried_[current_] = 1;
        current_ = static_cast<std::size_t>(-1);
    }
}

Status Inverter::OnExecute(BehaviourTree& tree) {
    switch (child().Execute(tree)) {
    case Status::Success:
        return Status::Failure;
    case Status::Failure:
        return Status::Success;
    default:
        return Status::Running;
    }
}

void Repeater::VisitFields(engine::FieldVisitor& v) {
    static const char* const names[] = {"Times", "UntilSuccess", "UntilFailure", "Forever"};
    VisitChoice(v, "mode", mode, names, "a repeat mode");
    v.Field("times", times);
}

Status Repeater::OnExecute(BehaviourTree& tree) {
    const Status s = child().Execute(tree);
    if (s == Status::Running) return s;
    switch (mode) {
    case Mode::Times:
        // Counted before comparing, so 3 ends on the third finish with that run's own result, and
        // 0 still runs the child once.
        if (++count_ >= times.value()) return s;
        break;
    case Mode::UntilSuccess:
        if (s == Status::Success) return s;
        break;
    case Mode::UntilFailure:
        if (s == Status::Failure) return s;
        break;
    case Mode::Forever:
        break;
    }
    // The child must be reset to run again. Returning Running leaves the next round to a later
    // tick, so even Forever cannot loop within one.
    child().Reset();
    return Status::Running;
}

void ConditionDecorator::CollectTasks(Graph& graph) {
    // Registers the condition with the graph, which later disables it on stopping. The task must
    // exist; Build refuses a decorator without one.
    graph.AddTask(*condition.task);
}

Status Interruptor::OnExecute(BehaviourTree& tree) {
    // Checked before the child on every tick, so an interrupted child gets no last execution.
    if (condition.task->Check()) {
        child().Reset();
        return Status::Failure;
    }
    return child().Execute(tree);
}

Status Conditional::OnExecute(BehaviourTree& tree) {
    // Unless dynamic, the condition guards only the start: once the child is running it is not
    // checked again.
    if (dynamic || child().status() != Status::Running) {
        if (!condition.task->Check()) {
            child().Reset();
            return Status::Failure;
        }
    }
    return child().Execute(tree);
}

Status WaitUntil::OnExecute(BehaviourTree& tree) {
    // Once passed, the condition is not asked again, so the child goes on even if it turns false.
    if (!passed_) {
        if (!condition.task->Check()) return Status::Running;
        passed_ = true;
    }
    return child().Execute(tree);
}

Status Timeout::OnExecute(BehaviourTree& tree) {
    // The clock starts on the first tick of a run. The limit is tested before the child, so with 0
    // seconds the node fails without executing it.
    if (status() != Status::Running) start_ = tree.time();
    if (tree.time() - start_ >= seconds.value()) {
        child().Reset();
        return Status::Failure;
    }
    return child().Execute(tree);
}

void NestedTree::Attach(GraphOwner* owner, Blackboard& blackboard, Graph& parent) {
    // Instantiated once and kept, so a later attach reuses the same nodes and tasks.
    if (!instance_) instance_ = asset->InstantiateTree();
    instance_->Attach(owner, blackboard, &parent);
}

Status NestedTree::Tick() {
    // Goes straight to the root, so the nested tree's own repeat and updateInterval play no part.
    // Attach must have come first.
    return instance_->TickRoot();
}

void NestedTree::Reset(bool disable) {
    // A reset may arrive before the first attach, when there is nothing to reset.
    if (!instance_) return;
    instance_->root()->Reset();
    if (disable)
        for (Task* task : instance_->tasks())
            if (auto* condition = dynamic_cast<ConditionTask*>(task)) condition->Disable();
}

void NestedTree::Pause() {
    if (instance_ && instance_->root()->status() == Status::Running) instance_->root()->Pause();
}

// ---- the tree ---------------------------------------------------------------------------------

void BehaviourTree::SetNodes(std::vector<std::unique_ptr<BTNode>> nodes, BTNode* root) {
    // `root` must be one of these nodes. Moving the vector moves only the owning pointers, so the
    // raw one stays valid.
    nodes_ = std::move(nodes);
    root_ = root;
    for (auto& node : nodes_)
        node->CollectTasks(*this);
}

// Links the nodes' parameters to this graph's blackboard, then attaches nested trees to the same
// one. A name that cannot be bound throws, with the graph's path in the message.
void BehaviourTree::OnGraphAttached() {
    for (auto& node : nodes_) {
        BindParameters(
            *blackboard(), [&node](engine::FieldVisitor& v) { node->VisitFields(v); }, path());
        node->AttachNested(owner(), *blackboard(), *this);
    }
}

Status BehaviourTree::TickRoot() {
    if (root_ == nullptr) return Status::Failure;
    return root_->Execute(*this);
}

void BehaviourTree::OnGraphStarted() {
    // Makes the first update after a start tick at once, whatever the interval.
    ticked_ = false;
}

void BehaviourTree::OnGraphUpdate() {
    // With an interval of 0.5 and a tick at 10.0, an update at 10.3 is skipped; one at 10.6 ticks,
    // and the next interval counts from 10.6.
    if (updateInterval > 0.0f && ticked_ && time() - lastTick_ < updateInterval) return;
    ticked_ = true;
    lastTick_ = time();
    const Status s = TickRoot();
    // isRunning is asked after the tick because the tick itself may have stopped the graph, and it
    // must not then be stopped a second time.
    if (s == Status::Running || !isRunning()) return;
    // The finished tree is reset in either case, so a repeating one starts afresh on its next
    // tick.
    root_->Reset();
    if (!repeat) Stop(s == Status::Success);
}

void BehaviourTree::OnGraphStopped() {
    if (root_ != nullptr) root_->Reset();
    for (Task* task : tasks())
        if (auto* condition = dynamic_cast<ConditionTask*>(task)) condition->Disable();
}

void BehaviourTree::OnGraphPaused() {
    if (root_ != nullptr && root_->status() == Status::Running) root_->Pause();
}

// ---- the file ---------------------------------------------------------------------------------

namespace {

using NodeFactory = std::function<std::unique_ptr<BTNode>()>;

// The keys are the type names content uses, so a new node class can be read only once it is listed
// here. The map's sorting also orders the names in the error message.
const std::map<std::string, NodeFactory, std::less<>>& NodeTypes() {
    static const std::map<std::string, NodeFactory, std::less<>> types{
        {"Sequence", [] { return std::make_unique<Sequence>(); }},
        {"Selector", [] { return std::make_unique<Selector>(); }},
        {"Parallel", [] { return std::make_unique<Parallel>(); }},
        {"PrioritySelector", [] { return std::make_unique<PrioritySelector>(); }},
        {"ProbabilitySelector", [] { return std::make_unique<ProbabilitySelector>(); }},
        {"Inverter", [] { return std::make_unique<Inverter>(); }},
        {"Repeater", [] { return std::make_unique<Repeater>(); }},
        {"Interruptor", [] { return std::make_unique<Interruptor>(); }},
        {"Conditional", [] { return std::make_unique<Conditional>(); }},
        {"WaitUntil", [] { return std::make_unique<WaitUntil>(); }},
        {"Timeout", [] { return std::make_unique<Timeout>(); }},
        {"SubTree", [] { return std::make_unique<SubTree>(); }},
        {"Action", [] { return std::make_unique<ActionNode>(); }},
        {"Condition", [] { return std::make_unique<ConditionNode>(); }},
    };
    return types;
}

std::string NodeTypeList() {
    std::string list;
    for (const auto& [name, make] : NodeTypes())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

struct NodeRecord {
    std::string id;
    std::string type;
    std::vector<std::string> children;
    std::unique_ptr<BTNode> node;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("type", type);
        // `type` has to be read first: it decides which node is made, and that node then reads its
        // own fields from the same record.
        if (!node) {
            auto it = NodeTypes().find(type);
            if (it == NodeTypes().end())
                return engine::ReportFieldProblem(
                    v, "type", "\"" + type + "\" is not a node type (" + NodeTypeList() + ")");
            node = it->second();
        }
        v.Field("children", children);
        node->VisitFields(v);
    }
};

struct TreeRecord {
    bool repeat = true;
    float updateInterval = 0.0f;
    DeclaredVariables declared;
    std::string root;
    std::vector<NodeRecord> nodes;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("repeat", repeat);
        v.Field("updateInterval", updateInterval);
        // Must come before `nodes` and stay alive while they are read, since their parameters
        // check their bindings against this scope.
        const BindingScope scope = declared.Visit(v);
        v.Field("root", root);
        v.Field("nodes", nodes);
    }
};

// Depth first from the root: every node reached once, no way back.
void CheckTree(const engine::AssetFile& file, const std::vector<NodeRecord>& nodes,
               const std::vector<std::vector<std::size_t>>& links, std::size_t at, std::vector<int>& state,
               std::vector<std::size_t>& parent) {
    state[at] = 1; // on the path
    for (std::size_t c = 0; c < links[at].size(); ++c) {
        const std::size_t child = links[at][c];
        const std::string path = At(At("nodes", at) + ".children", c);
        if (state[child] == 1)
            file.Fail(path,
                      "\"" + nodes[child].id + "\" leads back to itself: a behaviour tree has no cycles");
        if (state[child] == 2)
            file.Fail(path, "\"" + nodes[child].id + "\" already has a parent (" +
                                At("nodes", parent[child]) + ")");
        // Kept so that the error for a second parent can name the first one.
        parent[child] = at;
        CheckTree(file, nodes, links, child, state, parent);
    }
    // Finished and off the path: meeting this node again means a second parent, not a cycle.
    state[at] = 2;
}

} // namespace

std::unique_ptr<Graph> BehaviourTreeAsset::Build(const engine::AssetFile& file,
                                                 DeclaredVariables* declared) const {
    TreeRecord record;
    file.ReadFields(record);

    const NameIndex index(file, record.nodes, "nodes", "id", &NodeRecord::id, "node");
    // The lines below use the node without testing it, so they count on Fail not returning.
    for (std::size_t i = 0; i < record.nodes.size(); ++i)
        if (record.nodes[i].node == nullptr) file.Fail(At("nodes", i) + ".type", "a node needs a type");
    // Child positions for each node, in the order content lists them, which is the order
    // composites use.
    std::vector<std::vector<std::size_t>> links(record.nodes.size());
    for (std::size_t i = 0; i < record.nodes.size(); ++i) {
        NodeRecord& n = record.nodes[i];
        const std::string path = At("nodes", i);
        if (n.children.size() < n.node->minChildren() || n.children.size() > n.node->maxChildren()) {
            const std::size_t lo = n.node->minChildren(), hi = n.node->maxChildren();
            const std::string takes = hi == 0    ? "no children"
                                      : lo == hi ? "exactly " + std::to_string(lo) + " child"
                                                 : "at least " + std::to_string(lo) + " child";
            file.Fail(path + ".children", "a " + n.type + " node takes " + takes);
        }
        for (std::size_t c = 0; c < n.children.size(); ++c)
            links[i].push_back(index.Find(n.children[c], At(path + ".children", c)));
        if (auto* action = dynamic_cast<ActionNode*>(n.node.get()); action && !action->action.task)
            file.Fail(path + ".task", "an Action node needs a task");
        if (auto* condition = dynamic_cast<ConditionNode*>(n.node.get());
            condition && !condition->condition.task)
            file.Fail(path + ".task", "a Condition node needs a task");
        if (auto* decorator = dynamic_cast<ConditionDecorator*>(n.node.get());
            decorator && !decorator->condition.task)
            file.Fail(path + ".condition", "a " + n.type + " node needs a condition");
        // Tested here because OnChildrenSet resizes the list to fit, which would hide a missing or
        // surplus priority.
        if (auto* p = dynamic_cast<PrioritySelector*>(n.node.get());
            p && p->priorities.size() != n.children.size())
            file.Fail(path + ".priorities", "a PrioritySelector takes one priority per child");
        if (auto* p = dynamic_cast<ProbabilitySelector*>(n.node.get());
            p && !p->weights.empty() && p->weights.size() != n.children.size())
            file.Fail(path + ".weights",
                      "a ProbabilitySelector takes one weight per child, or none for equal weights");
        // A nested tree runs on this tree's blackboard, so the variables it declares have to be
        // declared here as well.
        if (auto* sub = dynamic_cast<SubTree*>(n.node.get())) {
            if (!sub->tree.asset) file.Fail(path + ".tree", "a SubTree node needs a tree");
            record.declared.Include(file, path + ".tree", *sub->tree.asset);
        }
    }
    if (record.nodes.empty()) file.Fail("nodes", "a behaviour tree needs at least one node");
    const std::size_t root = index.Find(record.root, "root");
    std::vector<int> state(record.nodes.size(), 0);
    std::vector<std::size_t> parent(record.nodes.size(), 0);
    CheckTree(file, record.nodes, links, root, state, parent);

    std::vector<std::unique_ptr<BTNode>> nodes;
    // Children are linked while the records still own the nodes. OnChildrenSet comes after a
    // node's last AddChild because selectors size their lists from the child count.
    for (std::size_t i = 0; i < record.nodes.size(); ++i) {
        for (std::size_t child : links[i])
            record.nodes[i].node->AddChild(*record.nodes[child].node);
        record.nodes[i].node->OnChildrenSet();
    }
    // Taken before the loop below moves the nodes out of their records.
    BTNode* rootNode = record.nodes[root].node.get();
    for (NodeRecord& n : record.nodes)
        nodes.push_back(std::move(n.node));

    auto tree = std::make_unique<BehaviourTree>();
    tree->repeat = record.repeat;
    tree->updateInterval = record.updateInterval;
    tree->SetNodes(std::move(nodes), rootNode);
    if (declared != nullptr) *declared = std::move(record.declared);
    return tree;
}

GLOAMWICK_ASSET_KIND(BehaviourTreeAsset, ".bt", GraphAsset::Load<BehaviourTreeAsset>);
// The same extension and loader serve both kinds, so a .bt file can be asked for as a general
// graph or as a behaviour tree.
GLOAMWICK_ASSET_KIND(GraphAsset, ".bt", GraphAsset::Load<BehaviourTreeAsset>);

} // namespace behaviour
