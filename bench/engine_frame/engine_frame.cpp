// What a frame costs the engine compared with calling Update on the same objects by hand.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

class Spinner : public engine::MonoBehaviour {
  public:
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

std::vector<Spinner*> MakeWorld(int count) {
    engine::Engine::Reset();
    std::vector<Spinner*> spinners;
    spinners.reserve(count);
    for (int i = 0; i < count; ++i)
        spinners.push_back(engine::GameObject::Create("S")->AddComponent<Spinner>());
    engine::Engine::Step(1.0 / 60.0); // everyone has started
    return spinners;
}

std::map<int, double> frameNs, loopNs;

void BM_EngineStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MakeWorld(count);
    for (auto _ : state)
        engine::Engine::Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
    engine::Engine::Reset();
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Spinner*> spinners = MakeWorld(count);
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
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const double ns = run.GetAdjustedRealTime();
            const auto slash = name.find('/');
            const int arg = slash == std::string::npos ? 0 : std::stoi(name.substr(slash + 1));
            if (name.rfind("BM_EngineStep", 0) == 0) frameNs[arg] = ns;
            if (name.rfind("BM_PlainVirtualLoop", 0) == 0) loopNs[arg] = ns;
            if (name.rfind("BM_RefDereference", 0) == 0) refNs = ns;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (auto& [count, ns] : frameNs)
            if (loopNs.count(count))
                std::printf("frame / plain loop with %d behaviours: %.2fx (goal: at most 2x)\n", count,
                            ns / loopNs[count]);
        std::printf("Ref<T> dereference: %.2f ns\n", refNs);
    }
    double refNs = 0.0;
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
