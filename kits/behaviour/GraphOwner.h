#pragma once
// The components that run graphs on an object: a behaviour-tree owner, a state-machine owner and a
// dialogue controller. Each makes its own graph from its graph file when it wakes, with its own
// blackboard (the file's declared variables fill in what the owner's content does not set). Running
// graphs tick once per frame in the engine's update phase, and not at all while the time scale is 0.
#include "kits/behaviour/BehaviourTree.h"
#include "kits/behaviour/DialogueTree.h"
#include "kits/behaviour/StateMachine.h"

#include "engine/MonoBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace behaviour {

class GraphOwner : public engine::MonoBehaviour {
  public:
    ~GraphOwner() override;
    // The owner's blackboard as content sets it: {"variables": [...]}.
    Blackboard Variables;
    // Start the graph whenever the component is enabled; stop it whenever it is disabled.
    bool StartOnEnable = true;
    bool StopOnDisable = true;

    void StartBehaviour();
    void StopBehaviour(bool success = true);
    void PauseBehaviour();
    void RestartBehaviour();
    // One tick now, outside the frame's own.
    void UpdateBehaviour();

    bool isRunning() const { return graph_ != nullptr && graph_->isRunning(); }
    bool isPaused() const { return graph_ != nullptr && graph_->isPaused(); }
    // The blackboard the running graph binds to.
    Blackboard& blackboard() { return Variables; }
    Graph* graph() const { return graph_.get(); }
    // The graph file's name without folder and extension ("" without a graph).
    std::string graphName() const;

    virtual std::shared_ptr<GraphAsset> graphAsset() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(engine::Collision2D* collision) override;
    void OnCollisionStay2D(engine::Collision2D* collision) override;
    void OnCollisionExit2D(engine::Collision2D* collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void VisitFields(engine::FieldVisitor& v) override;

    // The frame's tick of every running graph (the update hook calls it).
    static void UpdateAll();

  protected:
    // The owner class's own field "Graph" (read before the variables, which it checks).
    virtual void VisitGraph(engine::FieldVisitor& v) = 0;
    // Makes the graph from the file once (binds it to the blackboard).
    void EnsureGraph();
    // The owner's variables must agree with the ones the file declares.
    void CheckVariables(engine::FieldVisitor& v);

  private:
    void Track(bool running);
    std::unique_ptr<Graph> graph_;
    int slot_ = -1;
};

class BehaviourTreeOwner : public GraphOwner {
  public:
    std::shared_ptr<BehaviourTreeAsset> Graph;
    std::shared_ptr<GraphAsset> graphAsset() const override { return Graph; }
    BehaviourTree* behaviour() const { return static_cast<BehaviourTree*>(graph()); }

  protected:
    void VisitGraph(engine::FieldVisitor& v) override { v.Field("Graph", Graph); }
};

class FsmOwner : public GraphOwner {
  public:
    std::shared_ptr<StateMachineAsset> Graph;
    std::shared_ptr<GraphAsset> graphAsset() const override { return Graph; }
    StateMachine* behaviour() const { return static_cast<StateMachine*>(graph()); }
    // The running state's name ("" while the machine does not run).
    std::string currentStateName() const {
        return graph() != nullptr ? graph()->currentStateName() : std::string();
    }
    bool TriggerState(std::string_view name) {
        return behaviour() != nullptr && behaviour()->EnterState(name);
    }

  protected:
    void VisitGraph(engine::FieldVisitor& v) override { v.Field("Graph", Graph); }
};

// An actor of the tree played by a component of the scene (one implementing IDialogueActor).
struct ActorBinding {
    std::string Name;
    engine::Ref<engine::Component> Actor;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("Actor", Actor);
    }
};

class DialogueTreeController : public GraphOwner {
  public:
    std::shared_ptr<DialogueTreeAsset> Graph;
    std::vector<ActorBinding> Actors;

    DialogueTreeController() { StartOnEnable = false; }
    std::shared_ptr<GraphAsset> graphAsset() const override { return Graph; }
    DialogueTree* behaviour() const { return static_cast<DialogueTree*>(graph()); }

    void StartDialogue() { StartBehaviour(); }
    void StopDialogue() { StopBehaviour(); }
    void PauseDialogue() { PauseBehaviour(); }

    void VisitFields(engine::FieldVisitor& v) override {
        GraphOwner::VisitFields(v);
        v.Field("Actors", Actors);
    }

  protected:
    void VisitGraph(engine::FieldVisitor& v) override { v.Field("Graph", Graph); }
};

} // namespace behaviour
