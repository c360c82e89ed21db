#pragma once
// Tasks: the game's actions and conditions that graphs run. A task object belongs to one node of one
// graph and lives as long as that graph; its parameters, fields and own state persist between
// executions. Task classes list their fields with VisitFields (parameters are fields too) and are
// registered by name, like components:
//   GLOAMWICK_TASK(GoToDestinationTask, behaviour::ActionTaskOf<GridPathMover>) {}
#include "kits/behaviour/BBParameter.h"

#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {
class Collider2D;
class Collision2D;
} // namespace engine

namespace behaviour {

class Graph;
class GraphOwner;

enum class Status { Failure = 0, Success = 1, Running = 2, Resting = 3 };
const char* StatusName(Status status);

// The owner's object messages a task asks to receive (its event-receiver mark):
//   static constexpr std::uint32_t EventReceiver = behaviour::kOnCollisionEnter2D;
enum TaskEvents : std::uint32_t {
    kOnCollisionEnter2D = 1u << 0,
    kOnCollisionStay2D = 1u << 1,
    kOnCollisionExit2D = 1u << 2,
    kOnTriggerEnter2D = 1u << 3,
    kOnTriggerStay2D = 1u << 4,
    kOnTriggerExit2D = 1u << 5,
};

class Task {
  public:
    Task() = default;
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // The serialized fields and parameters, in declaration order.
    virtual void VisitFields(engine::FieldVisitor&) {}
    // The editor's short summary; no effect on play.
    virtual std::string Summary() const { return name(); }

    // The class's registered name.
    std::string name() const;
    Graph* graph() const { return graph_; }
    GraphOwner* owner() const { return owner_; }
    Blackboard* blackboard() const { return blackboard_; }
    // The owner, as a component (tasks without an agent type act on it).
    const engine::Ref<engine::Component>& agent() const { return agent_; }
    std::uint32_t receivedEvents() const { return events_; }

    // The owner's object messages, for tasks marked as receivers.
    virtual void OnCollisionEnter2D(engine::Collision2D*) {}
    virtual void OnCollisionStay2D(engine::Collision2D*) {}
    virtual void OnCollisionExit2D(engine::Collision2D*) {}
    virtual void OnTriggerEnter2D(engine::Collider2D*) {}
    virtual void OnTriggerStay2D(engine::Collider2D*) {}
    virtual void OnTriggerExit2D(engine::Collider2D*) {}

    // ---- the kit's side -----------------------------------------------------------------------
    // Ties the task to a graph: agent, blackboard, parameter bindings. Throws std::invalid_argument
    // naming the task for a binding that fails or an agent that is missing.
    void Attach(Graph& graph, GraphOwner* owner, Blackboard& blackboard);
    void SetReceivedEvents(std::uint32_t events) { events_ = events; }

  protected:
    // Once, before the first execution or check: an error text, or "" for none.
    virtual std::string OnInit() { return {}; }
    // Runs OnInit the first time; false when it gave an error (logged).
    bool EnsureInitialized() { return initialized_ ? !initFailed_ : Initialize(); }

    // The component of the agent type on the owner's object (the owner itself without one).
    virtual std::type_index agentType() const { return typeid(void); }
    virtual void ResolveAgent(engine::GameObject& object);

  private:
    bool Initialize();
    Graph* graph_ = nullptr;
    GraphOwner* owner_ = nullptr;
    Blackboard* blackboard_ = nullptr;
    engine::Ref<engine::Component> agent_;
    std::uint32_t events_ = 0;
    bool initialized_ = false;
    bool initFailed_ = false;
};

// An action: entered (OnExecute), updated every tick while running (OnUpdate), finished by
// EndAction, stopped (OnStop) after it finished or was interrupted, told when the graph pauses.
class ActionTask : public Task {
  public:
    // The node's call: starts the action (or updates it while it runs) and gives its status.
    Status Execute();
    // Ends a running action from outside (the node is reset): OnStop, status back to resting.
    void Interrupt();
    void Pause();

    Status status() const { return status_; }
    bool isRunning() const { return status_ == Status::Running; }
    // Game time since OnExecute, frozen while the graph is paused.
    float elapsedTime() const;

    // Finishes the action; nothing when it is not running. Called between ticks (from a callback),
    // the node running it gets the result at its next tick.
    void EndAction(bool success = true);

  protected:
    virtual void OnExecute() {}
    virtual void OnUpdate() {}
    virtual void OnStop() {}
    virtual void OnPause() {}

  private:
    Status status_ = Status::Resting;
    double startTime_ = 0.0;
    bool executing_ = false;
    // Ended outside Execute: the next Execute reports the result once.
    bool unreported_ = false;
};

// A condition: OnCheck at every evaluation (negated with the invert flag); OnEnable/OnDisable when it
// becomes active or inactive in its graph; YieldReturn for one frame.
class ConditionTask : public Task {
  public:
    bool invert = false;

    bool Check();
    void Enable();
    void Disable();
    bool isEnabled() const { return enabled_; }

  protected:
    virtual bool OnCheck() { return true; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Checks give `value` until the kit clears it in the next frame; a later call replaces it.
    void YieldReturn(bool value);

  private:
    bool enabled_ = false;
    bool yielding_ = false;
    bool yieldValue_ = false;
    int yieldFrame_ = 0;
};

// Tasks with an agent type: the component of that type on the owner's object, looked up once.
template <class A> class ActionTaskOf : public ActionTask {
  public:
    const engine::Ref<A>& agent() const { return typedAgent_; }

  protected:
    std::type_index agentType() const override { return typeid(A); }
    void ResolveAgent(engine::GameObject& object) override {
        ActionTask::ResolveAgent(object);
        typedAgent_ = object.GetComponent<A>();
    }

  private:
    engine::Ref<A> typedAgent_;
};

template <class A> class ConditionTaskOf : public ConditionTask {
  public:
    const engine::Ref<A>& agent() const { return typedAgent_; }

  protected:
    std::type_index agentType() const override { return typeid(A); }
    void ResolveAgent(engine::GameObject& object) override {
        ConditionTask::ResolveAgent(object);
        typedAgent_ = object.GetComponent<A>();
    }

  private:
    engine::Ref<A> typedAgent_;
};

// The classes graphs create by name: tasks, and the dialogue flow nodes of the game.
class GraphClasses {
  public:
    enum class Kind { Action, Condition, DialogueNode };
    struct Entry {
        Kind kind;
        std::function<void*()> make; // a new instance (Task* or DialogueNode*), owned by the caller
        std::uint32_t events = 0;
    };

    template <class T> static bool Register(std::string_view name);
    // The entry of a registered class name; nullptr when the name is no graph class.
    static const Entry* Find(std::string_view name);
    static const char* KindName(Kind kind);

  private:
    static bool Add(std::type_index type, Entry entry);
};

class DialogueNode;

template <class T> bool GraphClasses::Register(std::string_view name) {
    engine::ClassRegistry::SetNameOf(engine::ClassRegistry::Get<T>(), name);
    Entry entry{};
    if constexpr (std::is_base_of_v<ActionTask, T>)
        entry.kind = Kind::Action;
    else if constexpr (std::is_base_of_v<ConditionTask, T>)
        entry.kind = Kind::Condition;
    else
        entry.kind = Kind::DialogueNode;
    entry.make = []() -> void* {
        if constexpr (std::is_base_of_v<Task, T>)
            return static_cast<Task*>(new T());
        else
            return static_cast<DialogueNode*>(new T());
    };
    if constexpr (requires { T::EventReceiver; }) entry.events = T::EventReceiver;
    return Add(typeid(T), std::move(entry));
}

} // namespace behaviour

// Registers a task class (or a dialogue flow node) under its name with its bases, and opens the body
// of its method table as GLOAMWICK_CLASS does. In the class's .cpp file, inside its namespace.
#define GLOAMWICK_TASK(T, ...)                                                                               \
    [[maybe_unused]] static const bool GLOAMWICK_BEHAVIOUR_CONCAT(gloamwickTask_, T) =                       \
        ::behaviour::GraphClasses::Register<T>(#T);                                                          \
    GLOAMWICK_CLASS(T, __VA_ARGS__)
