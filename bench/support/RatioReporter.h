#pragma once
// The console report, keeping each benchmark's time per iteration (or its "min" aggregate, the
// fastest repetition) by function name, for the ratios a benchmark prints at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "min") {
                // The fastest of whatever comes in, so that extra repetitions keep the figure.
                auto [at, fresh] = times.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
                if (!fresh) at->second = std::min(at->second, run.GetAdjustedRealTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // times[over] / times[under], or 0 when either is missing.
    double Ratio(const std::string& over, const std::string& under) const {
        const auto a = times.find(over), b = times.find(under);
        return a == times.end() || b == times.end() || b->second <= 0.0 ? 0.0 : a->second / b->second;
    }
};

// For ComputeStatistics("min", Fastest): the repetition least disturbed by a busy machine.
inline double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// Registers `b` for `repetitions` repetitions in milliseconds, reporting the aggregates with the
// fastest one.
inline void Repeated(benchmark::internal::Benchmark* b, int repetitions) {
    b->Unit(benchmark::kMillisecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", Fastest);
}

// Runs the registered benchmarks with their repetitions interleaved, so that the versions compared
// meet the same load on a busy machine, into `reporter`.
inline void RunInterleaved(int argc, char** argv, RatioReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

} // namespace bench
