/*
 * Holds the table of graph classes and the life cycle of tasks. A graph node calls Execute on an
 * action again and again until it stops giving Running; the action ends itself through EndAction,
 * inside that call or between two ticks, and Interrupt drops it. Conditions are enabled, polled
 * through Check and disabled. Attach must come before use, since it sets the graph, owner and
 * blackboard a task works with.
 */
#include "kits/behaviour/Task.h"

#include "kits/behaviour/Graph.h"
#include "kits/behaviour/GraphOwner.h"

#include "engine/Debug.h"
#include "engine/Time.h"

#include <stdexcept>
#include <unordered_map>

namespace behaviour {

const char* StatusName(Status status) {
    switch (status) {
    case Status::Failure:
        return "Failure";
    case Status::Success:
        return "Success";
    case Status::Running:
        return "Running";
    case Status::Resting:
        break;
    }
    return "Resting";
}

// ---- the class table ------------------------------------------------------------------------

namespace {
// Built on first use, so classes can be added during static initialisation in any order.
std::unordered_map<std::type_index, GraphClasses::Entry>& Entries() {
    static std::unordered_map<std::type_index, GraphClasses::Entry> entries;
    return entries;
}

} // namespace

bool GraphClasses::Add(std::type_index type, Entry entry) {
    Entries().insert_or_assign(type, std::move(entry));
    return true;
}

const GraphClasses::Entry* GraphClasses::Find(std::string_view name) {
    const engine::ClassInfo* info = engine::ClassRegistry::FindByName(name);
    if (info == nullptr) return nullptr;
    // The name leads to a type in the engine's registry, and the type to the entry here; a class
    // known only to the engine gives null.
    auto it = Entries().find(info->type);
    return it != Entries().end() ? &it->second : nullptr;
}

const char* GraphClasses::KindName(Kind kind) {
    switch (kind) {
    case Kind::Action:
        return "an action task";
    case Kind::Condition:
        return "a condition task";
    case Kind::DialogueNode:
        break;
    }
    return "a dialogue node";
}

// ---- tasks ----------------------------------------------------------------------------------

std::string Task::name() const {
    return engine::ClassRegistry::Find(typeid(*this)) != nullptr
               ? engine::ClassRegistry::Find(typeid(*this))->name
               : engine::ClassRegistry::ShortName(typeid(*this));
}

void Task::Attach(Graph& graph, GraphOwner* owner, Blackboard& blackboard) {
    // Set before ResolveAgent, which reads owner_.
    graph_ = &graph;
    owner_ = owner;
    blackboard_ = &blackboard;
    if (owner != nullptr) ResolveAgent(*owner->gameObject());
    BindParameters(
        blackboard, [this](engine::FieldVisitor& v) { VisitFields(v); }, name());
}

void Task::ResolveAgent(engine::GameObject&) {
    agent_ = owner_;
}

bool Task::Initialize() {
    initialized_ = true;
    std::string error = OnInit();
    // An empty string means success. A failure is kept in initFailed_.
    if (!error.empty()) {
        initFailed_ = true;
        engine::Debug::LogError(name() + ": " + error);
    }
    return !initFailed_;
}

Status ActionTask::Execute() {
    // An action that ended between two ticks (a path or a hub callback ended it) gives that result
    // to the node still waiting on it, instead of starting over.
    if (unreported_) {
        unreported_ = false;
        return status_;
    }
    // Tells EndAction that this call will return the result itself.
    executing_ = true;
    // A task that throws is logged and fails, so its graph goes on instead of waiting on an action
    // that will never end.
    try {
        if (status_ == Status::Running) {
            OnUpdate();
        } else if (!EnsureInitialized()) {
            status_ = Status::Failure;
        } else {
            // Set before OnExecute, because EndAction ignores an action that is not Running and
            // one may end right there.
            status_ = Status::Running;
            startTime_ = graph() != nullptr ? graph()->time() : 0.0;
            OnExecute();
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, owner() != nullptr ? owner()->name() : name());
        EndAction(false);
    }
    executing_ = false;
    return status_;
}

void ActionTask::EndAction(bool success) {
    // The first result stands; later calls are ignored, also from within OnStop.
    if (status_ != Status::Running) return;
    status_ = success ? Status::Success : Status::Failure;
    // If a callback ends the action between ticks, the next Execute returns that result once and
    // the one after starts the action again.
    unreported_ = !executing_;
    OnStop();
}

void ActionTask::Interrupt() {
    unreported_ = false;
    if (status_ == Status::Running) {
        // Resting comes before OnStop, so an EndAction call made there has no effect. An action
        // that already ended had its OnStop and is only set back.
        status_ = Status::Resting;
        OnStop();
    }
    status_ = Status::Resting;
}

void ActionTask::Pause() {
    if (status_ == Status::Running) OnPause();
}

float ActionTask::elapsedTime() const {
    if (status_ != Status::Running || graph() == nullptr) return 0.0f;
    return static_cast<float>(graph()->time() - startTime_);
}

bool ConditionTask::Check() {
    // A failed initialisation gives false even with invert set.
    if (!EnsureInitialized()) return false;
    if (!enabled_) Enable();
    // A value yielded in frame 100 answers each check in that frame; from frame 101 OnCheck
    // decides again. Inversion applies to both.
    if (yielding_ && engine::Time::frameCount() > yieldFrame_) yielding_ = false;
    const bool result = yielding_ ? yieldValue_ : OnCheck();
    return invert ? !result : result;
}

void ConditionTask::Enable() {
    // Lets State::Enter and Check both call this while OnEnable runs once.
    if (enabled_) return;
    if (!EnsureInitialized()) return;
    enabled_ = true;
    OnEnable();
}

void ConditionTask::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    OnDisable();
}

void ConditionTask::YieldReturn(bool value) {
    yielding_ = true;
    yieldValue_ = value;
    yieldFrame_ = engine::Time::frameCount();
}

} // namespace behaviour
