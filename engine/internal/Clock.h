#pragma once
// The engine's side of Time: only the frame loop moves the clocks.

namespace engine::detail {

struct Clock {
    double time = 0.0;
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double fixedDeltaTime = 0.02;
    double accumulator = 0.0;
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;
    int frameCount = 0;
    bool inFixedStep = false;
};

Clock& clock();

} // namespace engine::detail
