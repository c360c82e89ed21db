#pragma once
#include <cstdint>

namespace gloamwick {

// The animation states of a character, by the roles the game gives them. Each state picks a
// moving and a standing animation (DirectionalSpineAnimator::AnimationName).
enum class CharacterAnimation : std::int32_t {
    Normal = 0,         // walking and standing (player, guards)
    KnockedDownHit = 1, // the player knocked down by a directional hit
    GuardTask2 = 2,     // states 2 to 4, 11, 13 and 14 come only from the guard tasks' state data
    GuardTask3 = 3,
    GuardTask4 = 4,
    Reach = 5,    // a guard reaching the player
    Cleaning = 6, // the player cleaning
    Carrying = 7, // the player carrying
    Chase = 8,    // a guard chasing
    KnockedDownCarrying = 9,
    OverStain = 10, // the player over a stain
    GuardTask11 = 11,
    Catch = 12, // a guard catching the player
    GuardTask13 = 13,
    GuardTask14 = 14,
    Pose = 15,        // a scripted pose of the player
    KnockedDown = 16, // the player knocked down without a direction
};

} // namespace gloamwick
