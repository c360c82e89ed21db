#pragma once
#include "engine/input/GamepadState.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <bitset>
#include <vector>

namespace engine {

// A finger on the screen, in screen pixels from the bottom-left corner.
struct TouchPoint {
    int fingerId = 0;
    Vector2 position;
};

// Everything the devices report for one frame: what is held now, not what changed. The engine works
// out presses, releases and touch phases by comparing a frame with the one before.
struct InputSnapshot {
    std::bitset<kKeyCodeLimit> keys;    // keys held, by code (mouse buttons are separate)
    std::bitset<3> mouseButtons;        // 0 primary, 1 secondary, 2 middle
    Vector2 mousePosition;              // screen pixels from the bottom-left corner
    std::vector<TouchPoint> touches;    // in the order the fingers went down
    std::vector<GamepadState> gamepads; // attached controllers, in the order they were attached

    bool Key(KeyCode key) const {
        const int code = static_cast<int>(key);
        return code > 0 && code < kKeyCodeLimit && keys.test(static_cast<std::size_t>(code));
    }
    void SetKey(KeyCode key, bool down) {
        const int code = static_cast<int>(key);
        if (code > 0 && code < kKeyCodeLimit) keys.set(static_cast<std::size_t>(code), down);
    }
    const GamepadState* FindGamepad(int id) const {
        for (const GamepadState& pad : gamepads)
            if (pad.id == id) return &pad;
        return nullptr;
    }
    const TouchPoint* FindTouch(int fingerId) const {
        for (const TouchPoint& touch : touches)
            if (touch.fingerId == fingerId) return &touch;
        return nullptr;
    }
};

} // namespace engine
