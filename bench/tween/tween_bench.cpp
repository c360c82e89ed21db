// 10,000 props each with a running position tween and a colour tween, stepped for 1,000 frames
// through the engine, against the same frames with the same interpolations written by hand; and
// 10,000 tweens made and run to their end, as menus and effects make them. Prints the ratio of the
// two running versions and the heap allocations per frame while the tweens run.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"
#include "engine/rendering/SpriteRenderer.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Shortcuts.h"

#include "bench/support/HeapCounter.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

using gloamwick::bench::HeapAllocations;

namespace {

constexpr int kProps = 10000;
constexpr int kFrames = 1000;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kDuration = 2.0f;

struct Props {
    std::vector<engine::Transform*> transforms;
    std::vector<engine::SpriteRenderer*> sprites;
    Props() {
        engine::Engine::Reset();
        for (int i = 0; i < kProps; ++i) {
            engine::GameObject* go = engine::GameObject::Create("prop");
            transforms.push_back(go->transform());
            sprites.push_back(go->AddComponent<engine::SpriteRenderer>());
        }
    }
    ~Props() { engine::Engine::Reset(); }
};

engine::Vector3 EndOf(int i) {
    return {static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f};
}
const engine::Color kEndColor(1.0f, 0.5f, 0.0f, 0.0f);

void Tweened(benchmark::State& state) {
    Props props;
    for (int i = 0; i < kProps; ++i) {
        tweenkit::DOMove(props.transforms[i], EndOf(i), kDuration).SetLoops(-1, tweenkit::LoopType::Yoyo);
        tweenkit::DOColor(props.sprites[i], kEndColor, kDuration).SetLoops(-1, tweenkit::LoopType::Yoyo);
    }
    engine::Engine::StepFrames(2, kFrame); // the tweens start
    long long allocated = 0;
    for (auto _ : state) {
        const long long before = HeapAllocations();
        engine::Engine::StepFrames(kFrames, kFrame);
        allocated += HeapAllocations() - before;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations() * kFrames);
}

// The same motions kept by hand as a component would keep them: each prop its own start values and
// clock (props start at different times in a level), the yoyo and the OutQuad ease.
void HandWritten(benchmark::State& state) {
    Props props;
    struct Motion {
        engine::Vector3 from, to;
        engine::Color fromColor;
        float elapsed;
    };
    std::vector<Motion> motions;
    for (int i = 0; i < kProps; ++i)
        motions.push_back({props.transforms[i]->position(), EndOf(i), props.sprites[i]->color(), 0.0f});
    long long allocated = 0;
    for (auto _ : state) {
        const long long before = HeapAllocations();
        for (int f = 0; f < kFrames; ++f) {
            engine::Engine::Step(kFrame);
            const float dt = engine::Time::deltaTime();
            for (int i = 0; i < kProps; ++i) {
                Motion& m = motions[static_cast<std::size_t>(i)];
                m.elapsed += dt;
                const int loop = static_cast<int>(m.elapsed / kDuration);
                float t = m.elapsed / kDuration - static_cast<float>(loop);
                if (loop % 2 == 1) t = 1.0f - t;
                const float e = tweenkit::Evaluate(tweenkit::Ease::OutQuad, t);
                props.transforms[i]->SetPosition(m.from + (m.to - m.from) * e);
                props.sprites[i]->SetColor(m.fromColor + (kEndColor - m.fromColor) * e);
            }
        }
        allocated += HeapAllocations() - before;
    }
    // The engine's own frame, with no tween running: what the tweened version adds is the difference.
    state.counters["allocations/frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations() * kFrames);
}

// 10,000 tweens of 0.1 s made and played to their end: the pool's recycling.
void MadeAndFinished(benchmark::State& state) {
    Props props;
    for (auto _ : state) {
        for (int i = 0; i < kProps; ++i)
            tweenkit::DOMove(props.transforms[i], EndOf(i), 0.1f).OnComplete([] {});
        engine::Engine::StepFrames(8, kFrame);
    }
    state.counters["tweens/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kProps), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(HandWritten)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", bench::Fastest);
BENCHMARK(Tweened)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", bench::Fastest);
BENCHMARK(MadeAndFinished)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.times.count("HandWritten") && reporter.times.count("Tweened") &&
        reporter.times["HandWritten"] > 0.0)
        std::printf("tweens / hand-written loop (fastest runs): %.2fx (goal: at most 2x)\n",
                    reporter.times["Tweened"] / reporter.times["HandWritten"]);
    benchmark::Shutdown();
    return 0;
}
