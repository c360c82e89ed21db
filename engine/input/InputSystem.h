#pragma once
#include "engine/input/InputBackend.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/Touch.h"

#include <memory>
#include <vector>

namespace engine {

// The engine's side of the devices: the back end in use and what it reported for this frame and the
// one before. It polls the back end first thing in every input phase (hook order kHookOrder), so the
// input kit, which updates its devices and actions later in the same phase, and every Update of the
// frame see the same state.
class InputSystem {
  public:
    static constexpr int kHookOrder = -1000;

    // Takes over the back end; nullptr puts the null back end back. An engine reset also goes back to
    // the null back end and forgets the state of every frame.
    static void SetBackend(std::unique_ptr<InputBackend> backend);
    static InputBackend& backend();

    static const InputSnapshot& current();
    static const InputSnapshot& previous();
    // The touches of this frame with their phases (Input::touches).
    static const std::vector<Touch>& touches();

    // Engine::Step calls this through its input hook; tests that drive the input without stepping
    // frames may call it too.
    static void Update();

    // Input::ResetInputAxes: keys and mouse buttons read as released for the rest of this frame, and
    // whatever is held now does not count as a press in the next frame.
    static void SuppressUntilNextUpdate();
    static bool suppressed();
};

} // namespace engine
