/*
 * Runs a state machine and builds it from its file. Each tick StateMachine looks for a due
 * transition, first in the any-state list and then in the current state's, and either switches
 * through Go or updates the current state. Go exits the old state, enters the new one and updates
 * it at once, so a switch costs no tick. Build reads records, checks them and turns state names
 * into indices before SetStates takes the states over; the running machine follows only those
 * indices.
 */
#include "kits/behaviour/StateMachine.h"

#include "engine/content/AssetKinds.h"
#include "engine/content/FieldProblem.h"

#include <unordered_map>

namespace behaviour {

// ---- states -----------------------------------------------------------------------------------

void State::Enter(StateMachine& fsm) {
    // Running is set on each entry, so a state entered again does its work afresh. The conditions
    // are enabled before OnEnter, so they are already active when the state's own entry code runs.
    status_ = Status::Running;
    for (Transition& t : transitions)
        if (t.condition.task) t.condition.task->Enable();
    OnEnter(fsm);
}

void State::Update(StateMachine& fsm) {
    // A finished state may stay current while it waits for a condition; this keeps its work from
    // starting over on each tick.
    if (status_ != Status::Running) return;
    status_ = OnUpdate(fsm);
}

void State::Exit() {
    OnExit();
    for (Transition& t : transitions)
        if (t.condition.task) t.condition.task->Disable();
    status_ = Status::Resting;
}

void State::CollectTasks(Graph& graph) {
    for (Transition& t : transitions)
        if (t.condition.task) graph.AddTask(*t.condition.task);
}

void ActionState::CollectTasks(Graph& graph) {
    // The base call adds the transition conditions, which this override would otherwise leave out.
    // The loop needs a task in each slot, which Build checks.
    State::CollectTasks(graph);
    for (auto& slot : actions)
        graph.AddTask(*slot.task);
}

Status ActionState::OnUpdate(StateMachine&) {
    // Parallel actions that have ended are skipped, not started again: if A ends on the first tick
    // and B on the third, ticks two and three execute only B, and the third gives Success. A
    // failed action counts as ended.
    if (parallel) {
        bool running = false;
        for (auto& slot : actions) {
            ActionTask& action = *slot.task;
            if (action.isRunning() || action.status() == Status::Resting) {
                if (action.Execute() == Status::Running) running = true;
            }
        }
        return running ? Status::Running : Status::Success;
    }
    // Actions that end at once share a tick: with two of them before a long third, current_ goes
    // from 0 to 2 in one call and stays there while the third runs. A failure does not stop the
    // list, and an empty list succeeds at once.
    while (current_ < actions.size()) {
        if (actions[current_].task->Execute() == Status::Running) return Status::Running;
        ++current_;
    }
    return Status::Success;
}

void ActionState::OnExit() {
    // Interrupt also sets ended actions back to Resting; without that, a parallel state entered
    // again would skip them.
    for (auto& slot : actions)
        slot.task->Interrupt();
}

void ActionState::Pause() {
    for (auto& slot : actions)
        slot.task->Pause();
}

Status NestedTreeState::OnUpdate(StateMachine&) {
    const Status s = tree.Tick();
    // Reset once the root has ended, so the next entry starts the tree anew.
    if (s != Status::Running) tree.Reset();
    return s;
}

// ---- the machine ------------------------------------------------------------------------------

void StateMachine::SetStates(std::vector<std::unique_ptr<State>> states, std::size_t start,
                             std::vector<Transition> anyState) {
    // The start value and the transitions' targets are indices into this list and must be in
    // range; Build takes them from its name index.
    states_ = std::move(states);
    anyState_ = std::move(anyState);
    start_ = start;
    for (auto& state : states_)
        state->CollectTasks(*this);
    for (Transition& t : anyState_)
        if (t.condition.task) AddTask(*t.condition.task);
}

void StateMachine::OnGraphAttached() {
    for (auto& state : states_)
        state->AttachNested(owner(), *blackboard(), *this);
}

std::string StateMachine::currentStateName() const {
    return running() ? current_->name : std::string();
}

const Transition* StateMachine::Due(const std::vector<Transition>& list, bool finished) const {
    // List order is priority: the first due transition wins and later conditions are not checked.
    // A condition decides alone, even before the state has finished; without one, only finished
    // counts.
    for (const Transition& t : list) {
        if (t.condition.task ? t.condition.task->Check() : finished) return &t;
    }
    return nullptr;
}

void StateMachine::Go(std::size_t index) {
    // The target may be the current state, which is then exited and entered again from its
    // beginning.
    if (current_ != nullptr) current_->Exit();
    current_ = states_[index].get();
    current_->Enter(*this);
    current_->Update(*this);
}

bool StateMachine::EnterState(std::string_view name) {
    // Switches at once, without asking any transition; a machine that is not running refuses even
    // a known name.
    if (!isRunning()) return false;
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->name == name) {
            Go(i);
            return true;
        }
    return false;
}

void StateMachine::OnGraphStarted() {
    // Cleared so that Go does not exit a state left from an earlier run. The any-state conditions
    // stay enabled for the whole run, across state changes.
    current_ = nullptr;
    for (Transition& t : anyState_)
        if (t.condition.task) t.condition.task->Enable();
    Go(start_);
}

void StateMachine::OnGraphUpdate() {
    if (current_ == nullptr) return;
    // Passing false means the any-state list can fire only through conditions.
    const Transition* t = Due(anyState_, false);
    if (t == nullptr) t = Due(current_->transitions, current_->finished());
    if (t != nullptr)
        Go(t->target);
    else
        current_->Update(*this);
    // A state that finishes at once hands on in the same tick, at most once per state, so a ring of
    // states that finish at once cannot spin.
    for (std::size_t hops = 0; hops < states_.size() && isRunning() && current_ && current_->finished();
         ++hops) {
        // With two states A and B in a ring that both finish at once, a tick that switches from A
        // to B above makes two more hops, to A and to B, and then waits for the next tick.
        // Any-state transitions are not asked between hops.
        t = Due(current_->transitions, true);
        if (t == nullptr) return;
        Go(t->target);
    }
}

void StateMachine::OnGraphStopped() {
    if (current_ != nullptr) current_->Exit();
    current_ = nullptr;
    for (Transition& t : anyState_)
        if (t.condition.task) t.condition.task->Disable();
}

void StateMachine::OnGraphPaused() {
    if (current_ != nullptr) current_->Pause();
}

// ---- the file ---------------------------------------------------------------------------------

namespace {

struct StateRecord {
    std::string name;
    std::string type = "Action";
    std::unique_ptr<State> state;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("type", type);
        // The state's class depends on type, so type must be read before the object is made and
        // its own fields are visited.
        if (!state) {
            if (type == "Action")
                state = std::make_unique<ActionState>();
            else if (type == "NestedTree")
                state = std::make_unique<NestedTreeState>();
            else
                return engine::ReportFieldProblem(
                    v, "type", "\"" + type + "\" is not a state type (Action, NestedTree)");
        }
        state->VisitFields(v);
        v.Field("transitions", state->transitions);
    }
};

struct MachineRecord {
    DeclaredVariables declared;
    std::string start;
    std::vector<StateRecord> states;
    std::vector<Transition> anyState;

    void VisitFields(engine::FieldVisitor& v) {
        // The scope lives to the end of this function and so spans the reading of the states and
        // transitions.
        const BindingScope scope = declared.Visit(v);
        v.Field("start", start);
        v.Field("states", states);
        v.Field("anyState", anyState);
    }
};

} // namespace

std::unique_ptr<Graph> StateMachineAsset::Build(const engine::AssetFile& file,
                                                DeclaredVariables* declared) const {
    MachineRecord record;
    file.ReadFields(record);
    const NameIndex index(file, record.states, "states", "name", &StateRecord::name, "state");
    for (std::size_t i = 0; i < record.states.size(); ++i) {
        const StateRecord& s = record.states[i];
        if (auto* action = dynamic_cast<ActionState*>(s.state.get()))
            for (std::size_t a = 0; a < action->actions.size(); ++a)
                if (!action->actions[a].task)
                    file.Fail(At(At("states", i) + ".actions", a), "an action needs a type");
        if (auto* nested = dynamic_cast<NestedTreeState*>(s.state.get())) {
            if (!nested->tree.asset) file.Fail(At("states", i) + ".tree", "a NestedTree state needs a tree");
            // The tree shares the owner's blackboard, so its declared variables join the machine's
            // own.
            record.declared.Include(file, At("states", i) + ".tree", *nested->tree.asset);
        }
    }
    if (record.states.empty()) file.Fail("states", "a state machine needs at least one state");
    // Turns each name into a position: with states idle, walk and run, a transition to "run" gets
    // target 2.
    auto resolve = [&](std::vector<Transition>& list, const std::string& path) {
        for (std::size_t t = 0; t < list.size(); ++t)
            list[t].target = index.Find(list[t].to, At(path, t) + ".to");
    };
    for (std::size_t i = 0; i < record.states.size(); ++i)
        resolve(record.states[i].state->transitions, At("states", i) + ".transitions");
    resolve(record.anyState, "anyState");
    // Due is called with finished as false for this list, so an entry without a condition could
    // never be taken.
    for (std::size_t t = 0; t < record.anyState.size(); ++t)
        if (!record.anyState[t].condition.task)
            file.Fail(At("anyState", t), "a transition from any state needs a condition");
    const std::size_t start = index.Find(record.start, "start");

    std::vector<std::unique_ptr<State>> states;
    // Moving empties the records, so the checks and name lookups above have to come first. The
    // name is copied for EnterState to search.
    for (StateRecord& s : record.states) {
        s.state->name = s.name;
        states.push_back(std::move(s.state));
    }
    auto fsm = std::make_unique<StateMachine>();
    fsm->SetStates(std::move(states), start, std::move(record.anyState));
    if (declared != nullptr) *declared = std::move(record.declared);
    return fsm;
}

// Both registrations use one loader, so a field typed as the base GraphAsset accepts the file as
// well.
GLOAMWICK_ASSET_KIND(StateMachineAsset, ".fsm", GraphAsset::Load<StateMachineAsset>);
GLOAMWICK_ASSET_KIND(GraphAsset, ".fsm", GraphAsset::Load<StateMachineAsset>);

} // namespace behaviour
