// What destroying and unloading cost at a level's scale: destroying every other one of N objects in one
// destroy pass, and unloading a scene of N objects by loading another. Each object carries a behaviour
// with an Update, as a level's objects do; in the busy level every tenth one also runs a patrol
// coroutine. The costs should grow with N, no faster; the end prints
// the growth from 10,000 to 100,000 objects and the cost per 1,000 objects against a 60 Hz frame.
#include "engine/Coroutine.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/content/SceneManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class Spinner : public engine::MonoBehaviour {
  public:
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

class Patrol : public engine::MonoBehaviour {
  public:
    int legs = 0;
    engine::Coroutine Walk() {
        for (;;) {
            co_await engine::WaitForSeconds(1.0f);
            ++legs;
        }
    }
    void Start() override { StartCoroutine(Walk()); }
};

void MakeObjects(int count, std::vector<engine::GameObject*>* out, bool busy = false) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Prop");
        go->AddComponent<Spinner>();
        if (busy && i % 10 == 0) go->AddComponent<Patrol>();
        if (out != nullptr) out->push_back(go);
    }
}

template <class F> double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RunDestroyHalf(benchmark::State& state, bool busy) {
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> objects;
    objects.reserve(count);
    for (auto _ : state) {
        engine::Engine::Reset();
        objects.clear();
        MakeObjects(count, &objects, busy);
        engine::Engine::Step(1.0 / 60.0); // everyone has started and is on the run lists
        state.SetIterationTime(Seconds([&] {
            for (std::size_t i = 0; i < objects.size(); i += 2)
                engine::Object::Destroy(objects[i]);
            engine::Engine::FlushDestroyed();
        }));
    }
    engine::Engine::Reset();
}
void DestroyHalf(benchmark::State& state) {
    RunDestroyHalf(state, false);
}
void DestroyHalfBusy(benchmark::State& state) {
    RunDestroyHalf(state, true);
}

int levelObjects = 0;
int levelScene = -1, emptyScene = -1;

void UnloadScene(benchmark::State& state) {
    levelObjects = static_cast<int>(state.range(0));
    if (levelScene < 0) {
        levelScene =
            engine::SceneManager::AddSceneToBuild("Level", [] { MakeObjects(levelObjects, nullptr); });
        emptyScene = engine::SceneManager::AddSceneToBuild("Empty", [] {});
    }
    for (auto _ : state) {
        engine::Engine::Reset();
        engine::SceneManager::LoadSceneImmediate(levelScene);
        engine::Engine::Step(1.0 / 60.0);
        state.SetIterationTime(Seconds([&] { engine::SceneManager::LoadSceneImmediate(emptyScene); }));
    }
    engine::Engine::Reset();
}

BENCHMARK(DestroyHalf)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(DestroyHalfBusy)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(UnloadScene)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Keeps the fastest time per benchmark and size, whatever the repetitions, and prints the figures.
class FigureReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, std::map<int, double>> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "min") continue;
            const std::string name = run.run_name.function_name;
            const int count = std::stoi(run.run_name.args);
            const double t = run.GetAdjustedRealTime();
            auto [at, fresh] = ms[name].emplace(count, t);
            if (!fresh) at->second = std::min(at->second, t);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        constexpr double kFrameMs = 1000.0 / 60.0;
        for (auto& [name, bySize] : ms) {
            const double objectsPerPass = name.rfind("DestroyHalf", 0) == 0 ? 0.5 : 1.0;
            for (auto& [count, t] : bySize) {
                const double per1000 = t / (count * objectsPerPass / 1000.0);
                std::printf("%s of %d: %.2f ms, %.4f ms per 1,000 objects = %.2f %% of a 60 Hz frame "
                            "(goal: under 1 %%)\n",
                            name.c_str(), count, t, per1000, 100.0 * per1000 / kFrameMs);
            }
            if (bySize.count(10000) && bySize.count(100000) && bySize[10000] > 0.0)
                std::printf("%s 100,000 / 10,000: %.2fx (goal: at most 12x)\n", name.c_str(),
                            bySize[100000] / bySize[10000]);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    engine::Debug::SetConsoleLevel(engine::LogType::Error);
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
