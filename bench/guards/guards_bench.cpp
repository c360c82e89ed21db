// The guard room with 24 guards on their rounds and 6 chasing the player, for 3,000 frames
// headless. Prints the mean and the 99th percentile of the frame time against a 60 Hz frame, and
// the share of the vision sensors' passes (timed on their own after each frame).
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/social/FakeSocialPlatform.h"
#include "engine/social/Social.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/guards/VisionSensor.h"
#include "game/guards/tasks/TaskTypes.h"
#include "kits/behaviour/GraphOwner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Times 3,000 frames of a loaded scene crowded with guards and prints its own statistics. LoadRoom
// sets up the engine and the scene, AddGuard fills it from one prefab, and BM_GuardsFrame steps it
// with a clock around each frame. The sensors' passes are then called once more by hand under a
// second clock, so their cost is an estimate set beside the frame time, not a part cut out of it.
// Mean, percentile and share are computed after the loop from the two lists of seconds.
constexpr int kFrames = 3000, kPatrolling = 24, kChasing = 6;
constexpr double kFrame = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

void LoadRoom() {
    // The order matters: the engine is reset first, then the data path, content root, settings and
    // social platform are put in place, and only then are the project and scene 0 loaded on top of
    // them.
    engine::Engine::Reset();
    engine::Application::SetPersistentDataPath(
        (std::filesystem::temp_directory_path() / "gloamwick-guards-bench").string());
    engine::ContentFolder::SetRoot(std::filesystem::path(GLOAMWICK_SOURCE_DIR) /
                                   "tests/integration/data/guard-room");
    gloamwick::farrowgate::PromotionSettings::Install(gloamwick::farrowgate::PromotionSettings{});
    engine::Social::SetActive(std::make_unique<engine::FakeSocialPlatform>());
    engine::ContentFolder::LoadProject();
    engine::SceneManager::LoadSceneImmediate(0);
}

gloamwick::GameEntity* Waypoint(float x, float y) {
    engine::GameObject* go = engine::GameObject::Create("Waypoint");
    go->transform()->SetPosition({x, y, 0});
    return go->AddComponent<gloamwick::GameEntity>();
}

// A guard of the prefab walking between two waypoints of its row.
behaviour::FsmOwner* AddGuard(engine::GameObject* prefab, float x, float y) {
    engine::GameObject* guard = engine::Object::Instantiate(prefab);
    // Kept inactive while the owner is added and given its graph and waypoints, so that it is not
    // enabled half configured; SetActive(true) follows once both are set.
    guard->SetActive(false);
    guard->transform()->SetPosition({x, y, 0});
    auto* owner = guard->AddComponent<behaviour::FsmOwner>();
    owner->Graph = engine::Resources::Load<behaviour::StateMachineAsset>("graphs/Guard.fsm");
    // The second waypoint mirrors the first across x = 0: a guard placed at x = 1.3 walks to -1.3
    // and back.
    owner->Variables.SetValue<gloamwick::EntityList>(
        "Waypoints", {gloamwick::EntityRef(Waypoint(x, y)), gloamwick::EntityRef(Waypoint(-x, y))});
    guard->SetActive(true);
    guard->GetComponent<gloamwick::GridPathMover>()->Awake();
    return owner;
}

void BM_GuardsFrame(benchmark::State& state) {
    std::vector<double> frames, sensors;
    for (auto _ : state) {
        LoadRoom();
        engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("prefabs/Guard.json");
        std::vector<behaviour::FsmOwner*> guards;
        // Five rows of six, 1.4 apart in y and 0.15 apart in x. Guard 8 stands at x = 1.0 + 2 *
        // 0.15 = 1.3 and y = -3.5 + 1.4 = -2.1.
        for (int i = 0; i < kPatrolling + kChasing; ++i)
            guards.push_back(AddGuard(prefab, 1.0f + 0.15f * static_cast<float>(i % 6),
                                      -3.5f + static_cast<float>(i / 6) * 1.4f));
        engine::Engine::StepFrames(2, kFrame);
        // The first six indices are the whole bottom row, at y = -3.5.
        for (int i = 0; i < kChasing; ++i)
            guards[static_cast<std::size_t>(i)]->TriggerState("Chase");
        // The lists live outside the loop for the statistics below, and hold the last iteration
        // only.
        frames.clear();
        sensors.clear();
        for (int f = 0; f < kFrames; ++f) {
            const auto start = Clock::now();
            engine::Engine::StepFrames(1, kFrame);
            const auto stepped = Clock::now();
            // The search for the sensors runs after `stepped` is taken, so its time counts towards
            // the sensors' share.
            for (gloamwick::VisionSensor* sensor :
                 engine::Object::FindObjectsOfType<gloamwick::VisionSensor>())
                sensor->UpdatePass();
            sensors.push_back(std::chrono::duration<double>(Clock::now() - stepped).count());
            frames.push_back(std::chrono::duration<double>(stepped - start).count());
        }
        engine::Engine::Reset();
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double total = 0, sensorTotal = 0;
    for (double t : frames)
        total += t;
    for (double t : sensors)
        sensorTotal += t;
    const double mean = total / static_cast<double>(frames.size());
    // With 3,000 frames the index is 0.99 * 2999, cut to 2969, which leaves 30 frames at or above
    // the printed value.
    const double p99 = sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
    state.counters["mean_ms"] = mean * 1000.0;
    state.counters["p99_ms"] = p99 * 1000.0;
    std::printf("guards: mean %.3f ms, p99 %.3f ms (%.1f %% of a 60 Hz frame; goal under 10 %%); "
                "the sensors' passes %.1f %% of the frame time\n",
                mean * 1000.0, p99 * 1000.0, p99 / kFrame * 100.0, sensorTotal / total * 100.0);
}
// The time in the benchmark's own table covers loading the room and the extra sensor passes too;
// the per-frame figures are the counters.
BENCHMARK(BM_GuardsFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
