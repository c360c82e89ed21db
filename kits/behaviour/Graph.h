#pragma once
// A running graph (behaviour tree, state machine, dialogue tree) and the content asset it is made
// from. An asset is the validated file; every owner makes its own graph from it, so task state is per
// owner. Graph files are JSON (docs/behaviour-graphs.md) and load strictly with the scene.
#include "kits/behaviour/Blackboard.h"
#include "kits/behaviour/Task.h"

#include "engine/Asset.h"
#include "engine/content/AssetFile.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace behaviour {

class GraphOwner;

class Graph {
  public:
    virtual ~Graph() = default;
    Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // The content path of the file it was made from ("" for a graph made in code).
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    // Ties the graph and its tasks to an owner and a blackboard (binds every parameter). A nested
    // graph passes its parent, whose clock and message receivers it shares.
    void Attach(GraphOwner* owner, Blackboard& blackboard, Graph* parent = nullptr);
    GraphOwner* owner() const { return owner_; }
    Blackboard* blackboard() const { return blackboard_; }

    void Start();
    // Stops everything running (interrupted actions get OnStop, conditions OnDisable).
    void Stop(bool success = true);
    void Pause();
    void Resume();
    // One tick: `delta` seconds of game time pass, then the graph updates.
    void Tick(float delta);

    bool isRunning() const { return running_; }
    bool isPaused() const { return paused_; }
    // The status of the last run that finished (Resting before any).
    Status lastStatus() const { return lastStatus_; }
    // Game time the graph has run (shared by nested graphs).
    double time() const { return parent_ != nullptr ? parent_->time() : time_; }
    // A state machine's current state name; "" for other graphs.
    virtual std::string currentStateName() const { return {}; }

    // Registers a task of this graph (the graph makes its nodes' tasks known when it is built).
    void AddTask(Task& task);
    const std::vector<Task*>& tasks() const { return tasks_; }

    // The owner's object messages, to the tasks that asked for them.
    void Forward(TaskEvents event, engine::Collision2D* collision, engine::Collider2D* other);

    // Called once when a run ends by itself or by Stop.
    std::function<void(bool success)> onFinished;

  protected:
    virtual void OnGraphStarted() {}
    virtual void OnGraphUpdate() {}
    virtual void OnGraphStopped() {}
    virtual void OnGraphPaused() {}
    virtual void OnGraphResumed() {}
    // Nested graphs attach with their parent here.
    virtual void OnGraphAttached() {}

  private:
    std::string path_;
    GraphOwner* owner_ = nullptr;
    Blackboard* blackboard_ = nullptr;
    Graph* parent_ = nullptr;
    std::vector<Task*> tasks_;
    std::vector<Task*> receivers_;
    double time_ = 0.0;
    bool running_ = false;
    bool paused_ = false;
    bool stopping_ = false;
    Status lastStatus_ = Status::Resting;
};

// The variables a graph file declares: its blackboard and the globals it binds to.
struct DeclaredVariables {
    Blackboard blackboard;
    Blackboard globals;

    // Reads "blackboard" and "globals"; the bindings read while the scope lives are checked against
    // them.
    [[nodiscard]] BindingScope Visit(engine::FieldVisitor& v) {
        blackboard.VisitVariables(v, "blackboard");
        globals.VisitVariables(v, "globals");
        return BindingScope(&blackboard, &globals);
    }
    // A nested graph (a sub-tree, a state's tree) runs on the same blackboard: what it declares is
    // declared here too. The same name with another type is an error at `path`.
    void Include(const engine::AssetFile& file, const std::string& path, const class GraphAsset& nested);
};

// The asset of a graph file. The file is read once when it loads (every error is found then, with
// the scene); Instantiate reads it again into a graph of its own for each owner.
class GraphAsset : public engine::Asset {
  public:
    // The variables the graph declares (its owner's blackboard gets those it lacks) and the globals
    // it binds to.
    const Blackboard& blackboard() const { return blackboard_; }
    const Blackboard& globals() const { return globals_; }

    std::unique_ptr<Graph> Instantiate() const;

    // Makes an asset from a file's text, as the content loader does (tests, tools).
    template <class A> static std::shared_ptr<A> FromText(std::string path, std::string text) {
        return Load<A>(engine::AssetFile(std::move(path), std::move(text)));
    }
    template <class A> static std::shared_ptr<A> Load(const engine::AssetFile& file) {
        auto asset = std::make_shared<A>();
        asset->SetAssetPath(file.path());
        asset->text_ = file.text();
        DeclaredVariables declared;
        static_cast<const GraphAsset&>(*asset).Build(file, &declared);
        asset->blackboard_ = std::move(declared.blackboard);
        asset->globals_ = std::move(declared.globals);
        return asset;
    }

  protected:
    // Reads the file into a new graph (and what it declares, when asked).
    virtual std::unique_ptr<Graph> Build(const engine::AssetFile& file,
                                         DeclaredVariables* declared) const = 0;

  private:
    std::string text_;
    Blackboard blackboard_;
    Blackboard globals_;
};

// "nodes[3]" and the like, for error paths.
std::string At(const std::string& base, std::size_t index);

// The places of a file's nodes (or states) by their names, for the connections between them. A
// missing or repeated name is an error at "<list>[i].<member>".
class NameIndex {
  public:
    template <class R>
    NameIndex(const engine::AssetFile& file, const std::vector<R>& records, const std::string& list,
              const std::string& member, std::string R::*name, std::string what)
        : file_(file), what_(std::move(what)) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string& n = records[i].*name;
            if (n.empty())
                file.Fail(At(list, i) + "." + member,
                          "a " + what_ + " needs " + (member.front() == 'i' ? "an " : "a ") + member);
            if (!index_.emplace(n, i).second)
                file.Fail(At(list, i) + "." + member, "a second " + what_ + " \"" + n + "\"");
        }
    }
    // The place of `name`; an error at `path` when there is none.
    std::size_t Find(const std::string& name, const std::string& path) const;

  private:
    const engine::AssetFile& file_;
    std::string what_;
    std::unordered_map<std::string, std::size_t> index_;
};

// A task named by class in content: {"type": "GoToDestinationTask", "fields": {...}} (conditions may
// add "invert": true). The slot takes tasks of class TTask only.
template <class TTask> struct TaskSlot {
    std::unique_ptr<TTask> task;

    void VisitFields(engine::FieldVisitor& v);
};

namespace detail {
// The task a class name makes, or a problem reported at "type" (nullptr after a lenient one).
Task* MakeTask(engine::FieldVisitor& v, const std::string& type, GraphClasses::Kind kind);
} // namespace detail

template <class TTask> void TaskSlot<TTask>::VisitFields(engine::FieldVisitor& v) {
    std::string type = task ? task->name() : std::string();
    v.Field("type", type);
    if (!task) {
        constexpr GraphClasses::Kind kind =
            std::is_same_v<TTask, ConditionTask> ? GraphClasses::Kind::Condition : GraphClasses::Kind::Action;
        Task* made = detail::MakeTask(v, type, kind);
        if (made == nullptr) return;
        task.reset(static_cast<TTask*>(made));
    }
    if constexpr (std::is_same_v<TTask, ConditionTask>) v.Field("invert", task->invert);
    v.Record("fields", [this](engine::FieldVisitor& fields) { task->VisitFields(fields); });
}

} // namespace behaviour
