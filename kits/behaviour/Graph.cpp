/*
 * Holds what all graph kinds share: the run states, the binding of tasks to an owner, the delivery
 * of physics messages and the making of graphs from files. Public calls such as Start and Stop
 * guard and change the state flags first and then call a hook of the derived graph, so hooks see
 * the new state. Attach must come before running, since it hands tasks their owner and blackboard
 * and gathers the message receivers. Nested graphs use their root's clock and receiver list.
 */
#include "kits/behaviour/Graph.h"

#include "engine/content/FieldProblem.h"

#include <algorithm>

namespace behaviour {

std::string At(const std::string& base, std::size_t index) {
    return base + "[" + std::to_string(index) + "]";
}

// The iterator is used after the failure branch, so this relies on Fail not returning.
std::size_t NameIndex::Find(const std::string& name, const std::string& path) const {
    auto it = index_.find(name);
    if (it == index_.end())
        file_.Fail(path,
                   name.empty() ? "no " + what_ + " is named" : "there is no " + what_ + " \"" + name + "\"");
    return it->second;
}

namespace detail {
// Makes a task of the wanted kind; the caller takes ownership.
Task* MakeTask(engine::FieldVisitor& v, const std::string& type, GraphClasses::Kind kind) {
    const GraphClasses::Entry* entry = GraphClasses::Find(type);
    if (entry == nullptr || entry->kind == GraphClasses::Kind::DialogueNode) {
        engine::ReportFieldProblem(v, "type", "\"" + type + "\" is not a task class");
        return nullptr;
    }
    if (entry->kind != kind) {
        engine::ReportFieldProblem(v, "type",
                                   "\"" + type + "\" is " + GraphClasses::KindName(entry->kind) +
                                       ", this takes " + GraphClasses::KindName(kind));
        return nullptr;
    }
    // The kind checks above are what make this cast valid, and the caller's cast to its own task
    // class as well.
    auto* task = static_cast<Task*>(entry->make());
    // Must be set before Attach, which picks the receivers by this mask.
    task->SetReceivedEvents(entry->events);
    return task;
}
} // namespace detail

void Graph::Attach(GraphOwner* owner, Blackboard& blackboard, Graph* parent) {
    owner_ = owner;
    blackboard_ = &blackboard;
    parent_ = parent;
    receivers_.clear();
    for (Task* task : tasks_) {
        task->Attach(*this, owner, blackboard);
        if (task->receivedEvents() != 0) receivers_.push_back(task);
    }
    // Nested graphs attach in this hook and append their receivers to this list, so it must run
    // before the list is passed to the parent. That way tasks two levels down reach the root too.
    OnGraphAttached();
    // A nested graph's receivers are its root's.
    if (parent_ != nullptr)
        for (Task* task : receivers_)
            parent_->receivers_.push_back(task);
}

void Graph::AddTask(Task& task) {
    tasks_.push_back(&task);
}

void Graph::Start() {
    if (running_) {
        if (paused_) Resume();
        return;
    }
    // Set before the hook, because a graph may finish inside it, and Stop ignores a graph that is
    // not running.
    running_ = true;
    paused_ = false;
    OnGraphStarted();
}

// The flags and the status change before the hook, so listeners see a finished graph. While the
// hook runs, stopping_ blocks another Stop; onFinished comes last, when the graph may be started
// again.
void Graph::Stop(bool success) {
    if (!running_ || stopping_) return;
    stopping_ = true;
    running_ = false;
    paused_ = false;
    lastStatus_ = success ? Status::Success : Status::Failure;
    OnGraphStopped();
    stopping_ = false;
    if (onFinished) onFinished(success);
}

void Graph::Pause() {
    if (!running_ || paused_) return;
    paused_ = true;
    OnGraphPaused();
}

void Graph::Resume() {
    if (!running_ || !paused_) return;
    // Cleared before the hook: a dialogue asks its line again there, and an answer given at once
    // would be ignored while still paused.
    paused_ = false;
    OnGraphResumed();
}

void Graph::Tick(float delta) {
    if (!running_ || paused_) return;
    // Only the root counts time; nested graphs read it through their parent, so adding here as
    // well would serve nothing.
    if (parent_ == nullptr) time_ += delta;
    OnGraphUpdate();
}

// A paused graph still passes messages on. The event is a single flag, tested against each task's
// mask.
void Graph::Forward(TaskEvents event, engine::Collision2D* collision, engine::Collider2D* other) {
    if (!running_) return;
    // Goes by index and rereads the size, so the loop stays valid if a handler makes the list
    // grow.
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        Task* task = receivers_[i];
        if ((task->receivedEvents() & event) == 0) continue;
        switch (event) {
        case kOnCollisionEnter2D:
            task->OnCollisionEnter2D(collision);
            break;
        case kOnCollisionStay2D:
            task->OnCollisionStay2D(collision);
            break;
        case kOnCollisionExit2D:
            task->OnCollisionExit2D(collision);
            break;
        case kOnTriggerEnter2D:
            task->OnTriggerEnter2D(other);
            break;
        case kOnTriggerStay2D:
            task->OnTriggerStay2D(other);
            break;
        case kOnTriggerExit2D:
            task->OnTriggerExit2D(other);
            break;
        }
    }
}

void DeclaredVariables::Include(const engine::AssetFile& file, const std::string& path,
                                const GraphAsset& nested) {
    auto merge = [&](Blackboard& into, const Blackboard& from) {
        for (const auto& variable : from.variables()) {
            const Variable* mine = into.GetVariable(variable->name());
            // A variable missing here is cloned, leaving the nested asset its own; one already
            // present keeps the outer graph's value.
            if (mine == nullptr)
                into.AddVariable(variable->Clone());
            else if (mine->type() != variable->type())
                file.Fail(path, "\"" + variable->name() + "\" holds " + variable->typeName() + " in " +
                                    nested.assetPath() + " but " + mine->typeName() + " here");
        }
    };
    merge(blackboard, nested.blackboard());
    merge(globals, nested.globals());
}

std::unique_ptr<Graph> GraphAsset::Instantiate() const {
    // The text is parsed anew so that owners share no nodes or tasks. The declared variables were
    // kept at load, hence the nullptr.
    auto graph = Build(engine::AssetFile(assetPath(), text_), nullptr);
    graph->SetPath(assetPath());
    return graph;
}

} // namespace behaviour
