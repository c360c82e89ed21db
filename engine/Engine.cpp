/*
 * Drives a frame as a fixed sequence over the shared clock and the world: clocks, fixed steps,
 * input, updates, late updates, destroys, rendering and end of frame. Hooks run between these
 * stages, so moving a call changes what they observe.
 */
#include "engine/Engine.h"

#include "engine/MainThreadQueue.h"
#include "engine/Time.h"
#include "engine/internal/Clock.h"
#include "engine/internal/World.h"

#include <algorithm>

namespace engine {

void Engine::Step(double realDelta) {
    detail::Clock& c = detail::clock();
    if (realDelta < 0.0) realDelta = 0.0;

    // 1. Clocks; scene loads that are due.
    ++c.frameCount;
    c.realtime += realDelta;
    c.unscaledDeltaTime = realDelta;
    c.unscaledTime += realDelta;
    // Only game time is scaled and capped. With a cap of 0.1 and scale 1, a 0.5 second stall adds
    // 0.1 to time but 0.5 to realtime.
    c.deltaTime = std::min(realDelta * c.timeScale, c.maximumDeltaTime);
    c.time += c.deltaTime;
    World::RunHooks(FramePhase::SceneActivation);

    // 2. Fixed steps on game time: none at time scale 0.
    World::RunStarts();
    c.accumulator += c.deltaTime;
    // With a fixed step of 0.02, a delta of 0.05 runs two steps and carries 0.01 over. The 1e-9
    // keeps rounding from delaying a step that is due.
    while (c.accumulator + 1e-9 >= c.fixedDeltaTime) {
        c.accumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        World::RunList(RunListKind::FixedUpdate);
        World::RunHooks(FramePhase::PhysicsStep);
        World::RunHooks(FramePhase::PhysicsMessages);
        World::CountFixedStep();
        World::AfterFixedStep();
        c.inFixedStep = false;
    }

    // 3. Input.
    World::RunHooks(FramePhase::Input);

    // 4. Start, Update, timers, coroutines, kits.
    MainThreadQueue::Drain();
    // Run again because fixed steps, input hooks or queued calls may have added components since
    // the first pass.
    World::RunStarts();
    World::RunList(RunListKind::Update);
    World::RunInvokes();
    World::ResumeCoroutines(WaitKind::NextFrame);
    World::RunHooks(FramePhase::Update);

    // 5. LateUpdate.
    World::RunList(RunListKind::LateUpdate);
    World::RunHooks(FramePhase::LateUpdate);

    // 6. Deferred destroys.
    World::RunDueDestroys();

    // 7. Render, then the end of the frame.
    World::RunHooks(FramePhase::Render);
    World::RunOnGUI();
    World::ResumeCoroutines(WaitKind::EndOfFrame);
    World::RunHooks(FramePhase::EndOfFrame);
}

void Engine::StepFrames(int frames, double realDelta) {
    for (int i = 0; i < frames; ++i)
        Step(realDelta);
}

void Engine::Reset() {
    World::ResetAll();
    detail::clock() = detail::Clock{};
}

void Engine::FlushDestroyed() {
    World::RunDueDestroys();
}

Engine::ActivationBatch::ActivationBatch() {
    World::BeginBatch();
}
Engine::ActivationBatch::~ActivationBatch() {
    World::EndBatch();
}

} // namespace engine
