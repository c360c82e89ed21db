#pragma once
#include <functional>

namespace engine {

// The points of the frame where engine systems and kits plug in, in frame order.
enum class FramePhase {
    SceneActivation, // after the clocks advance: due scene loads complete here
    PhysicsStep,     // inside each fixed step, after FixedUpdate
    PhysicsMessages, // inside each fixed step, after the physics step: contact messages
    Input,           // device state reaches the input kit
    Update,          // after Update, Invoke timers and coroutines: kits of the update phase
    LateUpdate,      // after LateUpdate: kits that run late
    Render,          // draw the frame (OnGUI runs after the render hooks)
    EndOfFrame,      // after the coroutines waiting for the end of the frame
    Reset,           // Engine::Reset: systems drop the state they keep
};

class Engine {
  public:
    // Runs one frame with `realDelta` seconds of real time since the previous one.
    static void Step(double realDelta);
    // Steps `frames` frames of `realDelta` each.
    static void StepFrames(int frames, double realDelta = 1.0 / 60.0);

    // Destroys every object of every scene (with their OnDisable/OnDestroy), ends every coroutine
    // and timer, resets the clocks and the time scale, and leaves one empty active scene.
    // Hooks stay; their Reset hooks run.
    static void Reset();

    // Adds a call at a point of the frame; lower `order` runs first. The id removes it again.
    static int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    static void RemoveHook(int id);

    // Objects made while a batch is held do not wake until the outermost batch ends; then every
    // waiting component gets Awake and OnEnable by (execution order, creation). Scene loading
    // builds its objects inside a batch, so a component's Awake already sees the whole scene.
    class ActivationBatch {
      public:
        ActivationBatch();
        ~ActivationBatch();
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;
    };

    // Runs the deferred destroys now (the engine does this at the end of the update phase).
    static void FlushDestroyed();
};

} // namespace engine
