// Input scripts of recorded play: a long script of key presses to load, and a drag of several fingers
// that moves every frame to replay. Both should grow with the script, not with its square.
#include "engine/input/InputScript.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Presses(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i + 1) + " key " + (i % 2 == 0 ? "A" : "B") + "\n";
    return text;
}

std::string Drag(int frames, int fingers) {
    std::string text;
    for (int frame = 1; frame <= frames; ++frame)
        for (int finger = 0; finger < fingers; ++finger)
            text += std::to_string(frame) + " touch " + std::to_string(finger) + " " +
                    std::to_string(frame % 900) + " " + std::to_string(100 * finger) + "\n";
    return text;
}

void BM_LoadPresses(benchmark::State& state) {
    const std::string text = Presses(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::InputScript::Parse(text, "presses.input"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadPresses)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity();

void BM_ReplayDrag(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const engine::InputScript script = engine::InputScript::Parse(Drag(frames, 3), "drag.input");
    for (auto _ : state) {
        for (int frame = 1; frame <= frames; ++frame) {
            engine::InputSnapshot snapshot;
            script.ApplyTo(frame, snapshot);
            benchmark::DoNotOptimize(snapshot.touches.data());
        }
    }
    state.SetComplexityN(frames);
}
BENCHMARK(BM_ReplayDrag)->RangeMultiplier(4)->Range(1 << 7, 1 << 12)->Complexity();

} // namespace

BENCHMARK_MAIN();
