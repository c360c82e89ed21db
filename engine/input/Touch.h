#pragma once
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger as the engine reports it in a frame. A finger that lifted is reported once more, in the
// frame it lifted, with phase Ended at its last position.
struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels from the bottom-left corner
    Vector2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
