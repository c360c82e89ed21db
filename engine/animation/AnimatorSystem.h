#pragma once
#include <vector>

namespace engine {

class Animator;

// The enabled animators, evaluated once a frame in enabling order: after Update (the engine's
// update-phase hook) and before LateUpdate.
class AnimatorSystem {
  public:
    static void Register(Animator& animator);
    static void Unregister(Animator& animator);
    // Evaluates every enabled animator with the frame's time (what the frame hook runs).
    static void EvaluateAll();
    static int count();
};

} // namespace engine
