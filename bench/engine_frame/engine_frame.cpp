// What a frame costs the engine compared with calling Update on the same objects by hand, with the
// hooks of every engine system, kit and game library registered as in the game (the executable links
// them all), and how many heap allocations a frame makes once the level has settled.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/SpriteRenderer.h"

#include "bench/support/HeapCounter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

// Measures a whole engine frame against the bare work inside it. Spinner's Update is a single
// float addition, so whatever a frame costs beyond the plain loop is overhead around that call.
// Each benchmark builds its world with MakeWorld, times its loop and resets the engine before it
// returns, because they all share the one engine. RatioReporter then picks the results out of the
// finished runs by name prefix and argument, and divides frame time by loop time for equal counts
// once everything has run.
class Spinner : public engine::MonoBehaviour {
  public:
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

// The spinners, a camera and a sprite for every tenth of them, so that the render phase has work.
std::vector<Spinner*> MakeWorld(int count) {
    engine::Engine::Reset();
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(16, 16),
                                         engine::Rect(0, 0, 16, 16), engine::Vector2(0.5f, 0.5f), 16.0f);
    std::vector<Spinner*> spinners;
    spinners.reserve(count);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("S");
        spinners.push_back(go->AddComponent<Spinner>());
        // Indices 0, 10, 20 and so on get a renderer, so 1,000 spinners carry 100 sprites, all
        // sharing one Sprite.
        if (i % 10 == 0) go->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    }
    engine::Engine::StepFrames(3); // everyone has started, the lists have settled
    return spinners;
}

// Nanoseconds per iteration, keyed by the number of behaviours. One iteration is one frame in the
// first map and one pass over the list in the second, so equal keys can be divided directly.
std::map<int, double> frameNs, loopNs;

void BM_EngineStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MakeWorld(count);
    // Read after MakeWorld, so that building the level and its first three frames stay out of the
    // count.
    const long long before = gloamwick::bench::HeapAllocations();
    for (auto _ : state)
        engine::Engine::Step(1.0 / 60.0);
    state.counters["allocs_per_frame"] = static_cast<double>(gloamwick::bench::HeapAllocations() - before) /
                                         static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    engine::Engine::Reset();
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Spinner*> spinners = MakeWorld(count);
    // Calls go through base class pointers, so the loop makes the same kind of virtual call on a
    // MonoBehaviour without knowing the concrete type.
    std::vector<engine::MonoBehaviour*> plain(spinners.begin(), spinners.end());
    for (auto _ : state) {
        for (engine::MonoBehaviour* b : plain)
            b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::Engine::Reset();
}

void BM_RefDereference(benchmark::State& state) {
    std::vector<Spinner*> spinners = MakeWorld(1024);
    std::vector<engine::Ref<Spinner>> refs(spinners.begin(), spinners.end());
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division and works only because the world holds 1,024
        // spinners, a power of two: 1,024 & 1023 is 0 again.
        refs[i & 1023]->angle += 1.0f;
        ++i;
    }
    engine::Engine::Reset();
}

BENCHMARK(BM_EngineStep)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RefDereference);

// Prints the frame-to-loop ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Called once per group of finished runs, so the values are stored here and compared only in
    // Finalize.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const double ns = run.GetAdjustedRealTime();
            const auto slash = name.find('/');
            // "BM_EngineStep/1000" gives 1000; a name without a slash gives 0.
            const int arg = slash == std::string::npos ? 0 : std::stoi(name.substr(slash + 1));
            if (name.rfind("BM_EngineStep", 0) == 0) {
                frameNs[arg] = ns;
                if (auto found = run.counters.find("allocs_per_frame"); found != run.counters.end())
                    allocsPerFrame[arg] = found->second.value;
            }
            if (name.rfind("BM_PlainVirtualLoop", 0) == 0) loopNs[arg] = ns;
            if (name.rfind("BM_RefDereference", 0) == 0) refNs = ns;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (auto& [count, ns] : frameNs)
            if (loopNs.count(count))
                std::printf("frame / plain loop with %d behaviours: %.2fx (goal: at most 2x), %.1f heap "
                            "allocations per frame (goal: 0)\n",
                            count, ns / loopNs[count], allocsPerFrame[count]);
        std::printf("Ref<T> dereference: %.2f ns\n", refNs);
    }
    double refNs = 0.0;
    std::map<int, double> allocsPerFrame;
};

} // namespace

int main(int argc, char** argv) {
    engine::Debug::SetConsoleLevel(engine::LogType::Error);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
