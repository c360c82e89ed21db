/*
 * Maps gamepad buttons to names and back through one table indexed by enum value.
 */
#include "engine/input/GamepadState.h"

namespace engine {

namespace {
// Must stay in GamepadButton order: entry 11, "DPadUp", names value 11.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};
} // namespace

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    // Matching is exact and case-sensitive, so "dpadup" finds nothing.
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
        if (kButtonNames[i] == name) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button) {
    const auto index = static_cast<std::size_t>(button);
    // Count (15) is past the end, and a negative value wraps to a huge index; both give an empty
    // name.
    return index < kButtonNames.size() ? kButtonNames[index] : std::string_view();
}

} // namespace engine
