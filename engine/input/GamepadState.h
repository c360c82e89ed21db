#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The buttons of a game controller in the common layout: A at the bottom of the face buttons, B on
// the right, X on the left, Y at the top.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

// Its analog axes. Sticks run from -1 to 1 with y up (pushing a stick forward gives a positive y);
// triggers run from 0 (released) to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

// One attached controller as the back end reports it in a frame.
struct GamepadState {
    int id = 0; // stays the same while the controller is attached
    std::string name;
    std::array<bool, kGamepadButtonCount> buttons{};
    std::array<float, kGamepadAxisCount> axes{};

    bool Button(GamepadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
    float Axis(GamepadAxis a) const { return axes[static_cast<std::size_t>(a)]; }
    void SetButton(GamepadButton b, bool down) { buttons[static_cast<std::size_t>(b)] = down; }
    void SetAxis(GamepadAxis a, float value) { axes[static_cast<std::size_t>(a)] = value; }
};

// "A", "DPadUp", "LeftShoulder"... and back.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string_view GamepadButtonName(GamepadButton button);

} // namespace engine
