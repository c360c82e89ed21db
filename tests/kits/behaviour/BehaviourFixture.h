#pragma once
// A world with a content folder of its own for graph files, and scripted tasks that write what
// happens to them into the shared trace.
#include "kits/behaviour/GraphOwner.h"

#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/physics2d/Collision2D.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace gloamwick::testing {

// An action whose course content sets: it ends with `Result` (0 failure, 1 success, 2 never) after
// `Updates` updates, and adds one to `Counter` (7 unless content sets it) on every execution.
class ScriptedAction : public behaviour::ActionTask {
  public:
    std::string Label = "a";
    int Result = 1;
    int Updates = 0;
    bool EndTwice = false;
    behaviour::BBParameter<int> Counter{7};
    behaviour::BBParameter<float> Elapsed{0.0f}; // written with the elapsed time at each update

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Label", Label);
        v.Field("Result", Result);
        v.Field("Updates", Updates);
        v.Field("EndTwice", EndTwice);
        v.Field("Counter", Counter);
        v.Field("Elapsed", Elapsed);
    }

  protected:
    std::string OnInit() override {
        Trace().push_back(Label + ".Init");
        return {};
    }
    void OnExecute() override {
        Trace().push_back(Label + ".Execute");
        Counter = Counter.value() + 1;
        updates_ = 0;
        if (Updates == 0) Finish();
        if (EndTwice) EndAction(Result != 1);
    }
    void OnUpdate() override {
        Trace().push_back(Label + ".Update");
        Elapsed = elapsedTime();
        if (++updates_ >= Updates) Finish();
    }
    void OnStop() override { Trace().push_back(Label + ".Stop"); }
    void OnPause() override { Trace().push_back(Label + ".Pause"); }

  private:
    void Finish() {
        if (Result != 2) EndAction(Result == 1);
    }
    int updates_ = 0;
};

// A condition that gives `Value`.
class ScriptedCondition : public behaviour::ConditionTask {
  public:
    std::string Label = "c";
    behaviour::BBParameter<bool> Value{true};

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Label", Label);
        v.Field("Value", Value);
    }

  protected:
    bool OnCheck() override {
        Trace().push_back(Label + ".Check");
        return Value.value();
    }
    void OnEnable() override { Trace().push_back(Label + ".Enable"); }
    void OnDisable() override { Trace().push_back(Label + ".Disable"); }
};

// Marked as a receiver of the owner's collision-enter messages: true for a frame after a touch by
// an object of `Tag`.
class TouchedCondition : public behaviour::ConditionTask {
  public:
    static constexpr std::uint32_t EventReceiver = behaviour::kOnCollisionEnter2D;
    std::string Tag = "Player";
    void VisitFields(engine::FieldVisitor& v) override { v.Field("Tag", Tag); }
    void OnCollisionEnter2D(engine::Collision2D* collision) override {
        if (collision->gameObject()->CompareTag(Tag)) YieldReturn(true);
    }

  protected:
    bool OnCheck() override { return false; }
};

GLOAMWICK_TASK(ScriptedAction, behaviour::ActionTask) {}
GLOAMWICK_TASK(ScriptedCondition, behaviour::ConditionTask) {}
GLOAMWICK_TASK(TouchedCondition, behaviour::ConditionTask) {}

class BehaviourTest : public TestWorld {
  protected:
    BehaviourTest() {
        std::filesystem::create_directories(root / "graphs");
        engine::ContentFolder::SetRoot(root);
        Trace().clear();
    }
    ~BehaviourTest() override {
        engine::ContentFolder::SetRoot(previous);
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    // An owner of the graph file on a new object, woken and started.
    template <class O>
    O* Own(const std::string& path, const std::string& text, const std::string& name = "Guard") {
        Write(path, text);
        engine::GameObject* go = Make(name);
        go->SetActive(false);
        auto* owner = go->AddComponent<O>();
        using Asset = typename decltype(O::Graph)::element_type;
        owner->Graph = engine::Resources::Load<Asset>(path);
        go->SetActive(true);
        return owner;
    }

    static std::vector<std::string> TakeTrace() {
        std::vector<std::string> taken = std::move(Trace());
        Trace().clear();
        return taken;
    }

    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("gloamwick-behaviour-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path previous = engine::ContentFolder::root();
};

// A behaviour tree file of `nodes` (JSON array text) with root "root" and an int variable "n".
inline std::string Tree(const std::string& nodes, bool repeat = true) {
    return R"({"repeat": )" + std::string(repeat ? "true" : "false") +
           R"(, "blackboard": [{"name": "n", "type": "int", "value": 0}, {"name": "flag", "type": "bool", "value": false}],
               "root": "root", "nodes": )" +
           nodes + "}";
}

} // namespace gloamwick::testing
