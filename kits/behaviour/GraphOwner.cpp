/*
 * Runs the graphs of owner components: a static list holds the started owners, and an update hook
 * ticks their graphs while the time scale is not 0. EnsureGraph builds the graph from its asset on
 * first need, StartBehaviour lists the owner, and stopping, finishing or destruction takes it out
 * through Track. An owner's slot_ is its index in that list, so the two must change together.
 * Component messages start, stop, pause or feed the graph.
 */
#include "kits/behaviour/GraphOwner.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/FieldProblem.h"

#include <exception>

namespace behaviour {

namespace {

// The owners whose graphs run, ticked in this order; a stopped one leaves a hole that the next
// frame closes, so starting and stopping inside a tick is safe and nothing allocates per frame.
struct Running {
    std::vector<GraphOwner*> owners;
    bool holes = false;
};

Running& R() {
    static Running running;
    return running;
}

// Initialising this constant runs the lambda, which registers both hooks. The reset hook drops the
// pointers without touching any slot_, so Track has to recognise a stale one.
[[maybe_unused]] const bool hooked = [] {
    engine::Engine::AddHook(engine::FramePhase::Update, [] { GraphOwner::UpdateAll(); });
    engine::Engine::AddHook(engine::FramePhase::Reset, [] {
        R().owners.clear();
        R().holes = false;
    });
    return true;
}();

} // namespace

void GraphOwner::UpdateAll() {
    Running& r = R();
    // Holes close before the tick, and even at time scale 0. Writing at kept never overtakes the
    // read position: [A, null, B] keeps A at 0, moves B to 1, changes B's slot_ from 2 to 1 and
    // shrinks the list to 2.
    if (r.holes) {
        std::size_t kept = 0;
        for (GraphOwner* owner : r.owners)
            if (owner != nullptr) {
                owner->slot_ = static_cast<int>(kept);
                r.owners[kept++] = owner;
            }
        r.owners.resize(kept);
        r.holes = false;
    }
    if (engine::Time::timeScale() == 0.0f) return; // graphs pause with the game
    const float delta = engine::Time::deltaTime();
    const std::size_t count = r.owners.size(); // owners started during the tick wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        GraphOwner* owner = r.owners[i];
        // An entry turns null here when its owner was stopped earlier in this same pass.
        if (owner == nullptr || owner->graph_ == nullptr) continue;
        // An exception ends only this graph's tick: the loop goes on with the next owner, and this
        // one stays listed unless it was stopped.
        try {
            owner->graph_->Tick(delta);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e, owner->gameObject()->name());
        } catch (...) {
            engine::Debug::LogException(std::current_exception(), owner->gameObject()->name());
        }
    }
}

GraphOwner::~GraphOwner() {
    Track(false);
}

// Repeated calls with the same value change nothing, so a second start adds no second entry. The
// stored slot counts only if the list still holds this owner there.
void GraphOwner::Track(bool running) {
    Running& r = R();
    // Engine::Reset empties the list before the objects go.
    if (slot_ >= 0 && (static_cast<std::size_t>(slot_) >= r.owners.size() || r.owners[slot_] != this))
        slot_ = -1;
    if (running && slot_ < 0) {
        slot_ = static_cast<int>(r.owners.size());
        r.owners.push_back(this);
    } else if (!running && slot_ >= 0) {
        // Erasing would shift the later owners: taking B out of [A, B, C] would move C to 1 while
        // its slot_ still says 2.
        r.owners[static_cast<std::size_t>(slot_)] = nullptr;
        r.holes = true;
        slot_ = -1;
    }
}

std::string GraphOwner::graphName() const {
    auto asset = graphAsset();
    if (!asset) return {};
    std::string name = asset->assetPath();
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // Cuts at the first dot, not the last: "npc/guard.patrol.bt" becomes "guard.patrol.bt" above
    // and "guard" here.
    if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

void GraphOwner::EnsureGraph() {
    if (graph_ != nullptr) return;
    auto asset = graphAsset();
    if (!asset) return;
    // Values set on the owner win; the file only fills in missing names, with clones so that
    // owners do not share the asset's variable.
    for (const auto& declared : asset->blackboard().variables())
        if (Variables.GetVariable(declared->name()) == nullptr) Variables.AddVariable(declared->Clone());
    // Globals are shared between graphs, so the first file to declare a name sets its value and
    // later declarations of it are ignored.
    Blackboard& global = GlobalBlackboard::Global();
    for (const auto& declared : asset->globals().variables())
        if (global.GetVariable(declared->name()) == nullptr) global.AddVariable(declared->Clone());
    std::unique_ptr<Graph> graph = asset->Instantiate();
    graph->Attach(this, Variables);
    graph->onFinished = [this](bool) { Track(false); };
    // Stored last, so if building or attaching throws, graph_ stays null and the next call tries
    // again.
    graph_ = std::move(graph);
}

void GraphOwner::StartBehaviour() {
    EnsureGraph();
    if (graph_ == nullptr) return;
    // Listed before Start, because a graph that finishes inside Start calls onFinished, which must
    // find the owner listed to remove it. The other order would list a finished graph.
    Track(true);
    graph_->Start();
}

void GraphOwner::StopBehaviour(bool success) {
    if (graph_ != nullptr) graph_->Stop(success);
    Track(false);
}

void GraphOwner::PauseBehaviour() {
    if (graph_ != nullptr) graph_->Pause();
}

void GraphOwner::RestartBehaviour() {
    // The graph and Variables are kept, so values changed during the run are not set back to the
    // file's. The owner moves to the end of the tick order.
    StopBehaviour();
    StartBehaviour();
}

void GraphOwner::UpdateBehaviour() {
    if (graph_ != nullptr) graph_->Tick(engine::Time::deltaTime());
}

void GraphOwner::Awake() {
    EnsureGraph();
}

void GraphOwner::OnEnable() {
    if (StartOnEnable) StartBehaviour();
}

void GraphOwner::OnDisable() {
    if (StopOnDisable)
        StopBehaviour();
    else
        PauseBehaviour();
}

void GraphOwner::OnDestroy() {
    // Stopping comes first, while the graph still exists. After the reset, later pause or
    // collision messages find a null graph and do nothing.
    StopBehaviour();
    graph_.reset();
}

void GraphOwner::OnCollisionEnter2D(engine::Collision2D* c) {
    if (graph_) graph_->Forward(kOnCollisionEnter2D, c, nullptr);
}
void GraphOwner::OnCollisionStay2D(engine::Collision2D* c) {
    if (graph_) graph_->Forward(kOnCollisionStay2D, c, nullptr);
}
void GraphOwner::OnCollisionExit2D(engine::Collision2D* c) {
    if (graph_) graph_->Forward(kOnCollisionExit2D, c, nullptr);
}
void GraphOwner::OnTriggerEnter2D(engine::Collider2D* other) {
    if (graph_) graph_->Forward(kOnTriggerEnter2D, nullptr, other);
}
void GraphOwner::OnTriggerStay2D(engine::Collider2D* other) {
    if (graph_) graph_->Forward(kOnTriggerStay2D, nullptr, other);
}
void GraphOwner::OnTriggerExit2D(engine::Collider2D* other) {
    if (graph_) graph_->Forward(kOnTriggerExit2D, nullptr, other);
}

void GraphOwner::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    VisitGraph(v);
    v.Field("Variables", Variables);
    CheckVariables(v);
    v.Field("StartOnEnable", StartOnEnable);
    v.Field("StopOnDisable", StopOnDisable);
}

void GraphOwner::CheckVariables(engine::FieldVisitor& v) {
    auto asset = graphAsset();
    if (!asset) return;
    // Only names present on both sides are compared, and the first type mismatch ends the check.
    // Undeclared names are accepted.
    for (const auto& own : Variables.variables()) {
        const Variable* declared = asset->blackboard().GetVariable(own->name());
        if (declared != nullptr && declared->type() != own->type())
            return engine::ReportFieldProblem(v, "Variables",
                                              "\"" + own->name() + "\" holds " + own->typeName() +
                                                  " here but " + declared->typeName() + " in " +
                                                  asset->assetPath());
    }
}

GLOAMWICK_CLASS(GraphOwner, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(GraphOwner, StartBehaviour);
    GLOAMWICK_METHOD(GraphOwner, PauseBehaviour);
    GLOAMWICK_METHOD(GraphOwner, RestartBehaviour);
}
GLOAMWICK_CLASS(BehaviourTreeOwner, GraphOwner) {}
GLOAMWICK_CLASS(FsmOwner, GraphOwner) {}
GLOAMWICK_CLASS(DialogueTreeController, GraphOwner) {
    GLOAMWICK_METHOD(DialogueTreeController, StartDialogue);
    GLOAMWICK_METHOD(DialogueTreeController, StopDialogue);
    GLOAMWICK_METHOD(DialogueTreeController, PauseDialogue);
}

} // namespace behaviour
