#pragma once
// Guards on the small grid level of the mover's tests: each guard has a state machine (states
// Patrol, Chase, Charge, Strike that run nothing and never leave by themselves), a controller, and
// the registry on a persistent object with a game manager and a recording achievement reporter.
#include "tests/game/gameplay/motion/MoverWorld.h"

#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "game/core/GameManager.h"
#include "game/core/IAchievementReporter.h"
#include "game/guards/EnemyManager.h"
#include "game/guards/GuardController.h"
#include "kits/behaviour/GraphOwner.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace gloamwick::testing {

class RecordedAchievements final : public engine::MonoBehaviour, public IAchievementReporter {
  public:
    std::vector<int> reported;
    void ReportAchievement(int id, float) override { reported.push_back(id); }
    void ReportSteps(int, int, int, int) override {}
    int Count(int id) const { return static_cast<int>(std::count(reported.begin(), reported.end(), id)); }
};

inline const char* kGuardMachine = R"({
  "blackboard": [{"name": "Target", "type": "GameEntity"}, {"name": "Escaped", "type": "bool", "value": false},
                 {"name": "HeardEntity", "type": "GameEntity"}],
  "start": "Patrol",
  "states": [{"name": "Patrol"}, {"name": "Chase"}, {"name": "Charge"}, {"name": "Strike"}]
})";

class GuardWorld : public MoverWorld {
  protected:
    GuardWorld() {
        std::filesystem::create_directories(root / "graphs");
        engine::ContentFolder::SetRoot(root);
        Write("graphs/Guard.fsm", kGuardMachine);
        services = Make("Services");
        services->SetActive(false);
        services->AddComponent<GameManager>();
        achievements = services->AddComponent<RecordedAchievements>();
        enemies = services->AddComponent<EnemyManager>();
        services->SetActive(true);
        Step();
    }
    ~GuardWorld() override {
        engine::ContentFolder::SetRoot(previous);
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    // A guard with its state machine (a graph file of the content folder) and its controller.
    GridPathMover* MakeGuard(engine::Vector2 at, bool ignoresContact = false,
                             const std::string& graph = "graphs/Guard.fsm") {
        GridPathMover* guard = Guard(at);
        engine::GameObject* go = guard->gameObject();
        go->SetActive(false);
        auto* owner = go->AddComponent<behaviour::FsmOwner>();
        owner->Graph = engine::Resources::Load<behaviour::StateMachineAsset>(graph);
        auto* controller = go->AddComponent<GuardController>();
        controller->IgnoresContact = ignoresContact;
        go->SetActive(true);
        guard->Awake(); // caches the owner added after the mover
        return guard;
    }
    static behaviour::FsmOwner& Machine(GridPathMover* guard) { return *guard->TreeOwner; }
    static void Enter(GridPathMover* guard, const char* state) { Machine(guard).TriggerState(state); }

    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("gloamwick-guards-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path previous = engine::ContentFolder::root();
    engine::GameObject* services = nullptr;
    RecordedAchievements* achievements = nullptr;
    EnemyManager* enemies = nullptr;
};

} // namespace gloamwick::testing
