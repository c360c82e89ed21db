#pragma once
#include <cstdint>

namespace gloamwick {

// Which skin a character wears: 1 to 5 are the game's fixed looks, 6 the skin its skeleton
// component is set up with, 0 (and any other number) the default look.
enum class CharacterSkin : std::int32_t {
    Default = 0,
    Cleaning = 1,
    KnockedDownHit = 2,
    KnockedDownCarrying = 3,
    Pose = 4,
    KnockedDown = 5,
    Configured = 6,
};

} // namespace gloamwick
