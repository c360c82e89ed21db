// 200 guards, each ticking a 30-node behaviour tree (selectors, sequences, conditions, actions) once a
// frame, for 1,000 frames; and the same patrol logic written by hand as a small state machine per
// guard. Prints the ratio of the two and the heap allocations per guard tick in the kit's frames.
#include "kits/behaviour/GraphOwner.h"

#include "bench/support/HeapCounter.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

// Times one patrol logic in two forms, as a behaviour tree and as a hand-written state machine,
// and reports how much slower the tree is. The tree's tasks share their state through the
// blackboard variables that TreeText binds to their parameters, and HandGuard keeps the same state
// in plain members. Before timing, both forms run the same number of frames and their work totals
// must match, as a ratio of times means nothing if the work differs. The reporter then keeps the
// fastest time of each form, and main divides the two.
constexpr int kGuards = 200;
constexpr int kFrames = 1000;

// ---- the tasks the tree calls -----------------------------------------------------------------

class PhaseIs : public behaviour::ConditionTask {
  public:
    behaviour::BBParameter<int> Phase;
    int Value = 0;
    // These names have to match the keys under "fields" in TreeText, which is where the values
    // come from.
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Phase", Phase);
        v.Field("Value", Value);
    }

  protected:
    bool OnCheck() override { return Phase.value() == Value; }
};

// Placed first in a selector, a true flag ends that selector at once and skips the look action; a
// false one lets the look run.
class FlagSet : public behaviour::ConditionTask {
  public:
    behaviour::BBParameter<bool> Flag;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("Flag", Flag); }

  protected:
    bool OnCheck() override { return Flag.value(); }
};

// Counts one unit of work when entered and at each update, and ends after `Ticks` updates.
class DoWork : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<int> Work;
    // A task adds Ticks + 1 units in all: with 3, one on entry and three in updates.
    int Ticks = 1;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Work", Work);
        v.Field("Ticks", Ticks);
    }

  protected:
    void OnExecute() override {
        Work = Work.value() + 1;
        // The same task is entered again on each round of the patrol, so the count of the last
        // visit must go.
        count_ = 0;
        // Without this a task of 0 ticks would wait for an update and count two units instead of
        // one.
        if (Ticks == 0) EndAction(true);
    }
    void OnUpdate() override {
        Work = Work.value() + 1;
        if (++count_ >= Ticks) EndAction(true);
    }

  private:
    int count_ = 0;
};

class Advance : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<int> Phase;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("Phase", Phase); }

  protected:
    void OnExecute() override {
        // Written back through the binding, so the PhaseIs conditions see the new phase; 3 wraps
        // to 0.
        Phase = (Phase.value() + 1) % 4;
        EndAction(true);
    }
};

GLOAMWICK_TASK(PhaseIs, behaviour::ConditionTask) {}
GLOAMWICK_TASK(FlagSet, behaviour::ConditionTask) {}
GLOAMWICK_TASK(DoWork, behaviour::ActionTask) {}
GLOAMWICK_TASK(Advance, behaviour::ActionTask) {}

// root: Selector of four branches and an idle fallback; branch k: Sequence [phase is k,
// Selector [alert, work k+1 ticks], work 1 tick, advance the phase]. 30 nodes.
std::string TreeText() {
    std::string nodes = R"({"id": "root", "type": "Selector", "children": ["b0", "b1", "b2", "b3", "idle"]},
        {"id": "idle", "type": "Action", "task": {"type": "DoWork", "fields": {"Work": {"bind": "work"}, "Ticks": 0}}})";
    // Each pass adds seven nodes: the sequence, its four children and the two under the selector.
    // With the root and the idle action that is 4 * 7 + 2 = 30. The ids are built from the branch
    // name, such as "b2phase", and must agree with the "children" lists.
    for (int k = 0; k < 4; ++k) {
        const std::string b = "b" + std::to_string(k);
        nodes += R"(, {"id": ")" + b + R"(", "type": "Sequence", "children": [")" + b + R"(phase", ")" + b +
                 R"(alert", ")" + b + R"(walk", ")" + b + R"(next"]})";
        nodes +=
            R"(, {"id": ")" + b +
            R"(phase", "type": "Condition", "task": {"type": "PhaseIs", "fields": {"Phase": {"bind": "phase"}, "Value": )" +
            std::to_string(k) + "}}}";
        nodes += R"(, {"id": ")" + b + R"(alert", "type": "Selector", "children": [")" + b + R"(flag", ")" +
                 b + R"(look"]})";
        nodes +=
            R"(, {"id": ")" + b +
            R"(flag", "type": "Condition", "task": {"type": "FlagSet", "fields": {"Flag": {"bind": "alert"}}}})";
        nodes +=
            R"(, {"id": ")" + b +
            R"(look", "type": "Action", "task": {"type": "DoWork", "fields": {"Work": {"bind": "work"}, "Ticks": )" +
            std::to_string(k + 1) + "}}}";
        nodes +=
            R"(, {"id": ")" + b +
            R"(walk", "type": "Action", "task": {"type": "DoWork", "fields": {"Work": {"bind": "work"}, "Ticks": 1}}})";
        nodes +=
            R"(, {"id": ")" + b +
            R"(next", "type": "Action", "task": {"type": "Advance", "fields": {"Phase": {"bind": "phase"}}}})";
    }
    return R"({"blackboard": [{"name": "phase", "type": "int"}, {"name": "work", "type": "int"},
               {"name": "alert", "type": "bool"}], "root": "root", "nodes": [)" +
           nodes + "]}";
}

// Holds the guards of the tree version. UpdateAll takes no list of owners, so the engine is reset
// before and after to keep one kit's guards out of the next. Two kits must not be alive together:
// building the second resets the engine under the first.
struct Kit {
    std::vector<behaviour::BehaviourTreeOwner*> owners;
    Kit() {
        engine::Engine::Reset();
        auto asset =
            behaviour::GraphAsset::FromText<behaviour::BehaviourTreeAsset>("bench/patrol.bt", TreeText());
        for (int i = 0; i < kGuards; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Guard " + std::to_string(i));
            // Inactive while the owner is added and given its graph, so the graph is already set
            // when the guard becomes active.
            go->SetActive(false);
            auto* owner = go->AddComponent<behaviour::BehaviourTreeOwner>();
            owner->Graph = asset;
            go->SetActive(true);
            owners.push_back(owner);
        }
        // A tree of another size would make the measured ratio one for a different load, so the
        // program stops here.
        if (owners.front()->behaviour()->nodes().size() != 30) std::abort();
    }
    ~Kit() { engine::Engine::Reset(); }
    long long work() const {
        long long total = 0;
        for (auto* owner : owners)
            total += owner->blackboard().GetValue<int>("work");
        return total;
    }
};

// ---- the same logic by hand -------------------------------------------------------------------

struct HandGuard {
    int phase = 0;
    int work = 0;
    bool alert = false;
    int step = 0; // 0 enter a branch, 1 looking, 2 walking
    int count = 0;

    // One call is one frame. Phase p takes p + 3 frames and adds p + 4 units: phase 0 goes 1, 2
    // (+1 as the walk starts), then 4 with the last walk update. A full round of the four phases
    // is 18 frames and 22 units.
    void Tick() {
        const int ticks = phase + 1;
        switch (step) {
        case 0:
            if (alert) {
                Walk();
                return;
            }
            ++work; // look starts
            count = 0;
            step = 1;
            return;
        case 1:
            ++work;
            // The walk starts in the frame that ends the look, so that frame counts two units, as
            // when a sequence moves straight on to its next child.
            if (++count >= ticks) Walk();
            return;
        default:
            ++work;
            if (++count >= 1) {
                phase = (phase + 1) % 4;
                // The next phase is entered in the following frame, not in this one.
                step = 0;
            }
            return;
        }
    }
    void Walk() {
        ++work; // walk starts
        count = 0;
        step = 2;
    }
};

void BehaviourTrees(benchmark::State& state) {
    Kit kit;
    long long allocated = 0;
    for (auto _ : state) {
        // Read around the frames alone, which leaves the building of the kit out of the count.
        const long long before = gloamwick::bench::HeapAllocations();
        for (int frame = 0; frame < kFrames; ++frame)
            behaviour::GraphOwner::UpdateAll();
        allocated += gloamwick::bench::HeapAllocations() - before;
    }
    // Uses the result, so the compiler can't treat the work as unneeded.
    benchmark::DoNotOptimize(kit.work());
    // One iteration is 1000 * 200 = 200,000 guard ticks, so 200,000 allocations in each would show
    // as 1.0.
    state.counters["allocs/tick"] = benchmark::Counter(
        static_cast<double>(allocated) / (static_cast<double>(state.iterations()) * kFrames * kGuards));
}

void HandWritten(benchmark::State& state) {
    std::vector<HandGuard> guards(kGuards);
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame)
            for (HandGuard& g : guards)
                g.Tick();
        // Makes the compiler treat the guards' memory as read here, so the writes of the loop are
        // kept.
        benchmark::ClobberMemory();
    }
    long long total = 0;
    for (const HandGuard& g : guards)
        total += g.work;
    benchmark::DoNotOptimize(total);
}

// The two versions must do the same work: checked once before timing.
bool SameWork() {
    Kit kit;
    std::vector<HandGuard> guards(kGuards);
    for (int frame = 0; frame < kFrames; ++frame) {
        behaviour::GraphOwner::UpdateAll();
        for (HandGuard& g : guards)
            g.Tick();
    }
    // Each guard does 55 full rounds in 990 frames (1210 units) and 12 more units in the last 10,
    // so 1222 a guard and 244,400 in all.
    long long hand = 0;
    for (const HandGuard& g : guards)
        hand += g.work;
    std::printf("work after %d frames: behaviour trees %lld, hand-written %lld\n", kFrames, kit.work(), hand);
    return hand == kit.work();
}

// Passes the results on to the console and keeps what main needs for the ratio, keyed by the
// benchmark function's name. Of the aggregates only "min" is kept, the name given to Fastest at
// registration; mean, median and the others are printed but not stored.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times;
    std::map<std::string, double> allocs;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "min") {
                // Real time per iteration in the benchmark's unit. Both register milliseconds, so
                // the two can be divided directly.
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
                if (auto it = run.counters.find("allocs/tick"); it != run.counters.end())
                    allocs[run.run_name.function_name] = it->second;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Needs at least one time, since the end of an empty list can't be read. Noise from the machine
// mostly adds time, so the minimum is the steadiest figure to compare.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

} // namespace

// Both registrations need the same unit and the same statistic name, or the reporter's figures
// could not be compared.
BENCHMARK(HandWritten)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BehaviourTrees)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

int main(int argc, char** argv) {
    if (!SameWork()) {
        std::printf("the two versions disagree\n");
        return 1;
    }
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    // Goes right after the program's name, ahead of the user's flags, so a later flag of the same
    // name still wins. Interleaving mixes the repetitions of the two benchmarks, so a slow spell
    // of the machine doesn't fall on just one of them.
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filter on the command line can leave out either benchmark; then there is no ratio to
    // print.
    if (reporter.times.count("HandWritten") && reporter.times.count("BehaviourTrees") &&
        reporter.times["HandWritten"] > 0.0) {
        std::printf("behaviour trees / hand-written (fastest runs): %.2fx (goal: at most 3x)\n",
                    reporter.times["BehaviourTrees"] / reporter.times["HandWritten"]);
        std::printf("heap allocations per guard tick: %.4f (goal: 0)\n", reporter.allocs["BehaviourTrees"]);
    }
    benchmark::Shutdown();
    return 0;
}
