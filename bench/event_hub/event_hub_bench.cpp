// Raising GameEvents::PixelsWiped with 1, 8 and 64 subscribers, beside a plain loop over a
// std::vector of std::function and a boost::signals2 signal calling the same callbacks. Heap
// allocations are counted around every timed loop; a raise must make none. Run it from a Release
// build; without arguments it runs 9 interleaved repetitions and compares their medians.
// Then what subscribing costs the way the game subscribes: 1,000 and 8,000 components (labels)
// subscribing in one frame, with the time and the bytes taken until the frame's end.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "game/core/GameEvents.h"

#include "bench/support/HeapCounter.h"

#include <benchmark/benchmark.h>
#include <boost/signals2/signal.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using gloamwick::GameEvents;

// The callback every variant calls: it only adds the wiped count, out of line so that no variant can
// fold it into its loop.
struct Counter {
    long long sum = 0;
    [[gnu::noinline]] void Hit(int count) { sum += count; }
};

std::vector<Counter>& Counters(int n) {
    static std::vector<Counter> counters;
    counters.assign(static_cast<std::size_t>(n), Counter{});
    return counters;
}

void ReportAllocations(benchmark::State& state, long long before) {
    const double raises = static_cast<double>(state.iterations());
    state.counters["allocs_per_raise"] =
        static_cast<double>(gloamwick::bench::HeapAllocations() - before) / raises;
}

// The plain loop's list is shared state, like the hub's: a raise reads it afresh each time.
std::vector<std::function<void(int)>> callbacks;

void BM_PlainLoop(benchmark::State& state) {
    auto& counters = Counters(static_cast<int>(state.range(0)));
    callbacks.clear();
    for (Counter& c : counters)
        callbacks.emplace_back([&c](int n) { c.Hit(n); });
    const long long before = gloamwick::bench::HeapAllocations();
    for (auto _ : state) {
        for (const auto& callback : callbacks)
            callback(1);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
}

void BM_Hub(benchmark::State& state) {
    engine::Engine::Reset(); // an empty hub
    auto& counters = Counters(static_cast<int>(state.range(0)));
    for (Counter& c : counters)
        GameEvents::add_PixelsWiped({&c, &Counter::Hit});
    const long long before = gloamwick::bench::HeapAllocations();
    for (auto _ : state) {
        GameEvents::RaisePixelsWiped(1);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    for (Counter& c : counters)
        GameEvents::remove_PixelsWiped({&c, &Counter::Hit});
}

void BM_HubBound(benchmark::State& state) {
    engine::Engine::Reset();
    auto& counters = Counters(static_cast<int>(state.range(0)));
    using H = GameEvents::PixelsWipedHandler;
    for (Counter& c : counters)
        GameEvents::add_PixelsWiped(H::Bind<&Counter::Hit>(&c));
    const long long before = gloamwick::bench::HeapAllocations();
    for (auto _ : state) {
        GameEvents::RaisePixelsWiped(1);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    for (Counter& c : counters)
        GameEvents::remove_PixelsWiped({&c, &Counter::Hit});
}

void BM_Signals2(benchmark::State& state) {
    auto& counters = Counters(static_cast<int>(state.range(0)));
    boost::signals2::signal<void(int)> signal;
    for (Counter& c : counters)
        signal.connect([&c](int n) { c.Hit(n); });
    const long long before = gloamwick::bench::HeapAllocations();
    for (auto _ : state) {
        signal(1);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
}

// A component that follows the event while it is enabled, as the game's labels and counters do.
class Label : public engine::MonoBehaviour {
  public:
    long long sum = 0;
    void OnWiped(int count) { sum += count; }
};

void BM_SubscribeInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double bytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        std::vector<Label*> labels;
        for (int i = 0; i < count; ++i)
            labels.push_back(engine::GameObject::Create("Label")->AddComponent<Label>());
        const long long before = gloamwick::bench::HeapBytes();
        state.ResumeTiming();
        for (Label* label : labels)
            GameEvents::add_PixelsWiped({label, &Label::OnWiped});
        GameEvents::RaisePixelsWiped(1);
        state.PauseTiming();
        bytes = static_cast<double>(gloamwick::bench::HeapBytes() - before); // held until the frame ends
        engine::Engine::Step(1.0 / 60.0);
        for (Label* label : labels)
            GameEvents::remove_PixelsWiped({label, &Label::OnWiped});
        engine::Engine::Step(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
}

BENCHMARK(BM_SubscribeInOneFrame)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainLoop)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Hub)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_HubBound)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(8)->Arg(64);

// Keeps every repetition's time and the allocation counts; the ratios printed at the end compare the
// medians, which a busy machine disturbs least.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            samples[name].push_back(run.GetAdjustedRealTime());
            auto found = run.counters.find("allocs_per_raise");
            if (found != run.counters.end()) allocs[name] = std::max(allocs[name], found->second.value);
            found = run.counters.find("MB");
            if (found != run.counters.end()) megabytes[name] = found->second.value;
        }
    }
    double Median(const std::string& name) {
        std::vector<double> values = samples[name];
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    std::map<std::string, std::vector<double>> samples;
    std::map<std::string, double> allocs;
    std::map<std::string, double> megabytes;
};

} // namespace

int main(int argc, char** argv) {
    // Unless told otherwise: repetitions in random order, so that a change in the machine's load
    // spreads over all three variants instead of falling on one.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string minTime = "--benchmark_min_time=0.1";
    if (argc == 1) {
        args.push_back(repetitions.data());
        args.push_back(interleave.data());
        args.push_back(minTime.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Two ways of subscribing a method: {target, &Class::Method} calls through the member pointer;
    // Handler::Bind<&Class::Method>(target) calls the method directly.
    std::printf("\n%-12s %-28s %17s %15s %17s\n", "subscribers", "subscription", "hub / plain loop",
                "signals2 / hub", "allocs per raise");
    for (const char* n : {"1", "8", "64"}) {
        const std::string plain = std::string("BM_PlainLoop/") + n;
        const std::string signals = std::string("BM_Signals2/") + n;
        for (const char* form : {"BM_Hub/", "BM_HubBound/"}) {
            const std::string hub = std::string(form) + n;
            if (!reporter.samples.count(hub) || !reporter.samples.count(plain) ||
                !reporter.samples.count(signals))
                continue;
            std::printf("%-12s %-28s %16.2fx %14.2fx %17.3f\n", n,
                        form == std::string("BM_Hub/") ? "{target, &Class::Method}"
                                                       : "Bind<&Class::Method>(target)",
                        reporter.Median(hub) / reporter.Median(plain),
                        reporter.Median(signals) / reporter.Median(hub), reporter.allocs[hub]);
        }
    }
    for (const char* n : {"1000", "8000"}) {
        const std::string name = std::string("BM_SubscribeInOneFrame/") + n;
        if (!reporter.samples.count(name)) continue;
        std::printf("%s components subscribing in one frame: %.2f ms, %.2f MB held until the frame ends "
                    "(goal for 8000: under 5 ms and under 10 MB)\n",
                    n, reporter.Median(name), reporter.megabytes[name]);
    }
    benchmark::Shutdown();
    return 0;
}
