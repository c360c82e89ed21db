#pragma once
// Benchmarks that compare two ways of doing the same work: each is repeated and the repetitions are
// interleaved, so that both meet the same load on a busy machine; comparisons use each one's fastest
// repetition, the one least disturbed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace gloamwick::bench {

inline double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// Registers `b` for `repetitions` repetitions in milliseconds, reporting the aggregates with the minimum.
inline void Repeated(benchmark::internal::Benchmark* b, int repetitions) {
    b->Unit(benchmark::kMillisecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", Fastest);
}

// The console report, keeping each benchmark's fastest time (milliseconds) by its name.
class FastestRunsReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "min")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // times[over] / times[under], or 0 when either is missing.
    double Ratio(const std::string& over, const std::string& under) const {
        const auto a = times.find(over), b = times.find(under);
        return a == times.end() || b == times.end() || b->second <= 0.0 ? 0.0 : a->second / b->second;
    }
};

// Runs the registered benchmarks, repetitions interleaved, into `reporter`.
inline void RunInterleaved(int argc, char** argv, FastestRunsReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

} // namespace gloamwick::bench
