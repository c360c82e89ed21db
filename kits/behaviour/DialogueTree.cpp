/*
 * Runs a conversation as a walk over nodes: entering a node executes it, and the node either hands
 * on at once or raises a static event and waits for the game's callback. Build turns a .dialogue
 * file into connected nodes, SetNodes hands them to the tree, and attaching resolves actor names
 * to bound components or proxies, so it must come before the start. A step counter ties callbacks
 * to the moment they were made: entering, pausing and stopping each raise it, which voids older
 * ones. Event lists and key resolver are shared by all trees.
 */
#include "kits/behaviour/DialogueTree.h"

#include "kits/behaviour/GraphOwner.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/FieldProblem.h"

#include <algorithm>
#include <unordered_map>

namespace behaviour {

// ---- statements and actors --------------------------------------------------------------------

namespace {
Statement::KeyResolver& Resolver() {
    static Statement::KeyResolver resolver;
    return resolver;
}
} // namespace

// Replaces the one resolver used by all statements; an empty function switches the replacement
// off, since LocalizeKeys then returns a plain copy.
void Statement::SetKeyResolver(KeyResolver resolver) {
    Resolver() = std::move(resolver);
}

Statement Statement::LocalizeKeys(const Blackboard* blackboard) const {
    Statement result = *this;
    if (blackboard == nullptr || !Resolver()) return result;
    std::string& text = result.text;
    std::size_t position = 0;
    for (;;) {
        const std::size_t open = text.find('[', position);
        if (open == std::string::npos) break;
        // Moves past the bracket before the lookup, so a key the resolver leaves alone is not
        // found again.
        position = open + 1;
        const std::size_t close = text.find(']', position);
        // A bracket that is never closed ends the scan, and the rest of the text stays as it is.
        if (close == std::string::npos) break;
        const std::string key = text.substr(position, close - position);
        const std::string token = "[" + key + "]";
        if (std::optional<std::string> replacement = Resolver()(key)) {
            for (std::size_t at = text.find(token); at != std::string::npos;
                 at = text.find(token, at + replacement->size()))
                text.replace(at, token.size(), *replacement);
        }
    }
    return result;
}

ProxyDialogueActor::ProxyDialogueActor(std::string name, engine::Transform* transform)
    : name_(std::move(name)), transform_(transform) {}

engine::Transform* ProxyDialogueActor::actorTransform() const {
    return transform_.get();
}

namespace {
// Looked up on each call and not kept, so an animator added later is found; without a transform or
// an animator, talking does nothing.
engine::Animator* AnimatorOf(const engine::Transform* transform) {
    return transform != nullptr ? transform->gameObject()->GetComponent<engine::Animator>() : nullptr;
}
} // namespace

void ProxyDialogueActor::StartTalking(int, float talkValue) {
    if (engine::Animator* animator = AnimatorOf(transform_.get())) {
        animator->SetFloat(kTalkFloatName, talkValue);
        animator->SetBool(kTalkBoolName, true);
    }
}

// Clears the bool but leaves the talk value at what StartTalking last set.
void ProxyDialogueActor::StopTalking() {
    if (engine::Animator* animator = AnimatorOf(transform_.get())) animator->SetBool(kTalkBoolName, false);
}

// ---- nodes ------------------------------------------------------------------------------------

Status SayNode::Execute(DialogueTree& tree) {
    SubtitlesRequestInfo info;
    info.actor = tree.ActorOf(actor);
    info.statement = statement.LocalizeKeys(tree.blackboard());
    // Made before the event is raised, because a listener may call Continue from inside the Raise.
    // If this step is number 4, the callback holds 4; using it enters the next node as step 5, so
    // a second call does nothing.
    auto next = tree.MakeContinuation();
    info.Continue = [next] { next(0); };
    DialogueTree::OnSubtitlesRequest().Raise(info, tree.kind());
    return Status::Running;
}

Status ChoiceNode::Execute(DialogueTree& tree) {
    MultipleChoiceRequestInfo info;
    info.actor = tree.ActorOf(actor);
    for (const Option& option : options)
        info.options.push_back(option.statement.LocalizeKeys(tree.blackboard()));
    auto next = tree.MakeContinuation();
    const int count = static_cast<int>(options.size());
    info.SelectOption = [next, count](int index) {
        // An index outside the options is dropped here, since DialogueTree::Continue would take it
        // as past the last connection and end the dialogue. With 3 options, 0 to 2 pass while -1
        // and 3 are ignored and the choice stays open.
        if (index >= 0 && index < count) next(index);
    };
    DialogueTree::OnMultipleChoiceRequest().Raise(info);
    return Status::Running;
}

Status FinishNode::Execute(DialogueTree& tree) {
    // The tree is stopped before the status is returned, so Enter finds it no longer running and
    // does not try to go on from here.
    tree.Stop(success);
    return success ? Status::Success : Status::Failure;
}

// ---- the tree ---------------------------------------------------------------------------------

namespace {
struct Events {
    engine::CallbackList<DialogueTree*> started, paused, finished;
    engine::CallbackList<const SubtitlesRequestInfo&, int> subtitles;
    engine::CallbackList<const MultipleChoiceRequestInfo&> choices;
    std::string kindVariable = "DialogueKind";
};
// Created on first use, so listeners can be added from static initialisers in other files without
// depending on their order.
Events& E() {
    static Events events;
    return events;
}
} // namespace

engine::CallbackList<DialogueTree*>& DialogueTree::OnDialogueStarted() {
    return E().started;
}
engine::CallbackList<DialogueTree*>& DialogueTree::OnDialoguePaused() {
    return E().paused;
}
engine::CallbackList<DialogueTree*>& DialogueTree::OnDialogueFinished() {
    return E().finished;
}
engine::CallbackList<const SubtitlesRequestInfo&, int>& DialogueTree::OnSubtitlesRequest() {
    return E().subtitles;
}
engine::CallbackList<const MultipleChoiceRequestInfo&>& DialogueTree::OnMultipleChoiceRequest() {
    return E().choices;
}
const std::string& DialogueTree::KindVariableName() {
    return E().kindVariable;
}
void DialogueTree::SetKindVariableName(std::string name) {
    E().kindVariable = std::move(name);
}

DialogueTree::~DialogueTree() = default;

// Takes ownership of the nodes; start must point to one of them. Call it before Attach, which
// binds the tasks collected here and resolves the actor names stored here.
void DialogueTree::SetNodes(std::vector<std::unique_ptr<DialogueNode>> nodes, DialogueNode* start,
                            std::vector<std::string> actors) {
    nodes_ = std::move(nodes);
    start_ = start;
    actorNames_ = std::move(actors);
    for (auto& node : nodes_)
        node->CollectTasks(*this);
}

namespace {
// The bound component, or, when a scene binds an object that is no actor itself (a copy of a prefab,
// which it can name only as a whole), the actor among that object's components.
IDialogueActor* ActorOfBinding(const ActorBinding& binding) {
    engine::Component* bound = binding.Actor.get();
    if (bound == nullptr) return nullptr;
    // A cross cast: a component and IDialogueActor are unrelated types, joined only in the game's
    // actor class, so it needs the run-time type.
    if (auto* actor = dynamic_cast<IDialogueActor*>(bound)) return actor;
    for (const auto& component : bound->gameObject()->components())
        if (auto* actor = dynamic_cast<IDialogueActor*>(component.get())) return actor;
    return nullptr;
}
} // namespace

// Fills actors_ in step with actorNames_, so each name ends up with a bound actor or a proxy. Both
// lists are rebuilt on every attach, which leaves no pointer to a dropped proxy behind.
void DialogueTree::OnGraphAttached() {
    proxies_.clear();
    actors_.assign(actorNames_.size(), nullptr);
    // Bindings exist on a DialogueTreeController alone; under another owner, or none, all names
    // get proxies.
    auto* controller = dynamic_cast<DialogueTreeController*>(owner());
    for (std::size_t i = 0; i < actorNames_.size(); ++i) {
        if (controller != nullptr)
            for (const ActorBinding& binding : controller->Actors)
                if (binding.Name == actorNames_[i]) actors_[i] = ActorOfBinding(binding);
        if (actors_[i] == nullptr) {
            proxies_.push_back(std::make_unique<ProxyDialogueActor>(
                actorNames_[i], owner() != nullptr ? owner()->transform() : nullptr));
            // The pointer stays valid while proxies_ grows, because the vector moves the
            // unique_ptrs and not the actors.
            actors_[i] = proxies_.back().get();
        }
    }
}

IDialogueActor* DialogueTree::ActorOf(std::string_view name) const {
    // The second bound matters before the first attach, when the names are known but actors_ is
    // still empty: the result is then nullptr.
    for (std::size_t i = 0; i < actorNames_.size() && i < actors_.size(); ++i)
        if (actorNames_[i] == name) return actors_[i];
    return nullptr;
}

IDialogueActor* DialogueTree::FirstActor() const {
    return actors_.empty() ? nullptr : actors_.front();
}

int DialogueTree::kind() const {
    // Read anew for each line, so a change of the variable shows from the next line on.
    return blackboard() != nullptr ? blackboard()->GetValueOr<int>(KindVariableName(), 0) : 0;
}

std::function<void(int)> DialogueTree::MakeContinuation() {
    // The tree holds the sole lasting reference to the counter, so a failed lock means the tree is
    // destroyed and the captured this must not be touched.
    std::weak_ptr<int> step = step_;
    const int at = *step_;
    return [this, step, at](int index) {
        auto alive = step.lock();
        if (!alive || *alive != at) return; // the tree moved on, paused, stopped or is gone
        Continue(index);
    };
}

// Makes a node current and runs it, calling itself for the following node as long as nodes do not
// wait. A listener that answers inside its event nests here too, through Continue.
void DialogueTree::Enter(DialogueNode* node) {
    // Nodes that do not wait hand on at once; a ring of them would never end.
    if (++entering_ > static_cast<int>(nodes_.size()) + 1) {
        entering_ = 0;
        engine::Debug::LogError(path() + ": the dialogue runs in a circle of nodes that never wait");
        Stop(false);
        return;
    }
    current_ = node;
    // Raised before Execute, so a continuation made there carries the new number and those of
    // earlier steps no longer match.
    ++*step_;
    const Status s = node->Execute(*this);
    // Execute may itself have stopped the tree or moved it to another node; its status then no
    // longer decides where to go.
    if (s != Status::Running && isRunning() && current_ == node) {
        // Failure does not block the way: it follows the first connection just as Success does,
        // and matters only where the run ends.
        if (node->next.empty())
            Stop(s == Status::Success);
        else
            Enter(node->next.front());
    }
    // The chain has come to rest, at a waiting node or at the end, so the next callback starts
    // counting from zero.
    entering_ = 0;
}

void DialogueTree::Continue(int index) {
    if (!isRunning() || isPaused() || current_ == nullptr) return;
    // Running out of connections is a normal end: a line without a next node calls Continue(0)
    // with no connections, and the dialogue finishes as a success.
    if (index < 0 || static_cast<std::size_t>(index) >= current_->next.size()) return Stop(true);
    Enter(current_->next[static_cast<std::size_t>(index)]);
}

void DialogueTree::OnGraphStarted() {
    current_ = nullptr;
    OnDialogueStarted().Raise(this);
    // A listener of the started event may already have stopped the tree.
    if (isRunning()) Enter(start_);
}

void DialogueTree::OnGraphStopped() {
    // Voids callbacks the game still holds, so a late answer cannot touch a later run of the same
    // tree.
    ++*step_;
    current_ = nullptr;
    OnDialogueFinished().Raise(this);
}

void DialogueTree::OnGraphPaused() {
    // Voids the open callbacks but keeps current_, which resuming needs.
    ++*step_;
    OnDialoguePaused().Raise(this);
}

// Execute runs a second time on the same node, so a game node must bear being entered again after
// a pause.
void DialogueTree::OnGraphResumed() {
    // The line or choice is asked for again: the callbacks given before the pause are void.
    if (current_ != nullptr) Enter(current_);
}

// ---- the file ---------------------------------------------------------------------------------

namespace {

// A game flow node made by class name: {"id", "type": "FinishAndFadeNode", "fields": {...}}.
struct NodeRecord {
    std::string id;
    std::string type;
    std::vector<std::string> next;
    std::unique_ptr<DialogueNode> node;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("type", type);
        // The type must be read first, as it decides which class reads the remaining fields. The
        // built-in names are tested before the registered classes.
        if (!node) {
            if (type == "Say")
                node = std::make_unique<SayNode>();
            else if (type == "Choice")
                node = std::make_unique<ChoiceNode>();
            else if (type == "Finish")
                node = std::make_unique<FinishNode>();
            else if (const GraphClasses::Entry* entry = GraphClasses::Find(type);
                     entry != nullptr && entry->kind == GraphClasses::Kind::DialogueNode)
                node.reset(static_cast<DialogueNode*>(entry->make()));
            else
                return engine::ReportFieldProblem(
                    v, "type",
                    "\"" + type + "\" is not a dialogue node (Say, Choice, Finish or a game node)");
        }
        // A choice has no "next" list of its own; its connections are named in its options.
        if (dynamic_cast<ChoiceNode*>(node.get()) == nullptr) v.Field("next", next);
        if (type == "Say" || type == "Choice" || type == "Finish")
            node->VisitFields(v);
        else
            v.Record("fields", [this](engine::FieldVisitor& fields) { node->VisitFields(fields); });
    }
};

struct DialogueRecord {
    DeclaredVariables declared;
    std::vector<std::string> actors;
    std::string start;
    std::vector<NodeRecord> nodes;

    void VisitFields(engine::FieldVisitor& v) {
        // The scope must stay alive until the nodes are read, because their bindings are checked
        // against the variables declared here.
        const BindingScope scope = declared.Visit(v);
        v.Field("actors", actors);
        v.Field("start", start);
        v.Field("nodes", nodes);
    }
};

} // namespace

// Reads, checks and links a whole file. It runs once at load, with declared set, and again for
// each Instantiate, with nullptr. The checks rely on Fail not returning: n.node, for one, is used
// right after its null check.
std::unique_ptr<Graph> DialogueTreeAsset::Build(const engine::AssetFile& file,
                                                DeclaredVariables* declared) const {
    DialogueRecord record;
    file.ReadFields(record);
    for (std::size_t a = 0; a < record.actors.size(); ++a)
        for (std::size_t b = 0; b < a; ++b)
            if (record.actors[a] == record.actors[b])
                file.Fail(At("actors", a), "a second actor \"" + record.actors[a] + "\"");
    auto isActor = [&](const std::string& name) {
        return std::find(record.actors.begin(), record.actors.end(), name) != record.actors.end();
    };
    // Built before any connection is resolved, so that nodes can refer to ones further down the
    // list and rings are possible.
    const NameIndex index(file, record.nodes, "nodes", "id", &NodeRecord::id, "node");
    for (std::size_t i = 0; i < record.nodes.size(); ++i) {
        const NodeRecord& n = record.nodes[i];
        const std::string path = At("nodes", i);
        if (n.node == nullptr) file.Fail(path + ".type", "a node needs a type");
        // A choice's limit is the largest size_t, so this check cannot reject it.
        if (n.next.size() > n.node->maxNext())
            file.Fail(path + ".next",
                      "a " + n.type + " node takes " +
                          (n.node->maxNext() == 0 ? std::string("no connection") : "one connection"));
        if (auto* say = dynamic_cast<SayNode*>(n.node.get()); say && !isActor(say->actor))
            file.Fail(path + ".actor", "\"" + say->actor + "\" is not one of the tree's actors");
        if (auto* choice = dynamic_cast<ChoiceNode*>(n.node.get())) {
            // Unlike a line, a choice may leave its actor out, so listeners must be ready for a
            // null actor.
            if (!choice->actor.empty() && !isActor(choice->actor))
                file.Fail(path + ".actor", "\"" + choice->actor + "\" is not one of the tree's actors");
            if (choice->options.empty()) file.Fail(path + ".options", "a choice needs at least one option");
        }
    }
    if (record.nodes.empty()) file.Fail("nodes", "a dialogue tree needs at least one node");
    auto find = [&](const std::string& id, const std::string& path) {
        return record.nodes[index.Find(id, path)].node.get();
    };
    for (std::size_t i = 0; i < record.nodes.size(); ++i) {
        NodeRecord& n = record.nodes[i];
        const std::string path = At("nodes", i);
        if (auto* choice = dynamic_cast<ChoiceNode*>(n.node.get())) {
            // One connection per option in the same order, so the index given to SelectOption is
            // also the index into next: option 1 leads to next[1].
            for (std::size_t o = 0; o < choice->options.size(); ++o)
                n.node->next.push_back(find(choice->options[o].next, At(path + ".options", o) + ".next"));
        } else {
            for (std::size_t c = 0; c < n.next.size(); ++c)
                n.node->next.push_back(find(n.next[c], At(path + ".next", c)));
        }
        n.node->id = n.id;
    }
    DialogueNode* start = find(record.start, "start");

    // From here on the records lose their nodes, so all lookups, the start included, must be done.
    // The raw pointers between nodes stay valid, as moving a unique_ptr does not move its node.
    std::vector<std::unique_ptr<DialogueNode>> nodes;
    for (NodeRecord& n : record.nodes)
        nodes.push_back(std::move(n.node));
    auto tree = std::make_unique<DialogueTree>();
    tree->SetNodes(std::move(nodes), start, std::move(record.actors));
    if (declared != nullptr) *declared = std::move(record.declared);
    return tree;
}

GLOAMWICK_ASSET_KIND(DialogueTreeAsset, ".dialogue", GraphAsset::Load<DialogueTreeAsset>);
// The same loader under the base type, so a .dialogue file also serves where any graph asset is
// asked for.
GLOAMWICK_ASSET_KIND(GraphAsset, ".dialogue", GraphAsset::Load<DialogueTreeAsset>);

} // namespace behaviour
