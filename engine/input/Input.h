#pragma once
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

// The engine's own input queries: keys, the mouse and the touches of this frame, read from the back
// end the engine polled at the start of the frame's input phase (InputSystem). "Down" and "Up" mean
// pressed or released since the previous frame.
class Input {
  public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By input-manager name ("a", "return", "left shift"); an unknown name throws
    // std::invalid_argument naming it.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    // 0 primary, 1 secondary, 2 middle; other numbers throw std::out_of_range.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels from the bottom-left corner, z = 0.
    static Vector3 mousePosition();

    static int touchCount();
    // Throws std::out_of_range for an index outside 0 .. touchCount() - 1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Every key and mouse button reads as released for the rest of this frame; whatever is held now
    // then counts as already held, so it raises no "down" in the next frame.
    static void ResetInputAxes();
};

} // namespace engine
