#include "app/HeadlessRunner.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/math/Random.h"

namespace gloamwick::app {

int RunHeadless(const RunOptions& options) {
    engine::Random::InitState(static_cast<int>(options.seed));
    engine::Engine::Reset();
    engine::Engine::StepFrames(options.frames, 1.0 / 60.0);
    engine::Engine::Reset();
    return 0;
}

} // namespace gloamwick::app
