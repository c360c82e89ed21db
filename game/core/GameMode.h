#pragma once

namespace gloamwick {

// The game modes, as GameManager::Mode holds them: 0 story mode, 1 to 20 the other modes (each with
// its own leaderboard). Story mode is the only one that unlocks levels and passes interstitials.
namespace GameMode {
inline constexpr int Story = 0;
// In this mode the interactables are not highlighted as the player comes near, nor shown by the
// camera view's start; the sensor hides and forgets a candidate that loses its slot.
inline constexpr int QuietInteraction = 20;

// The delivery modes (13, 14 and 16) count deliveries instead of timing the level, rank the higher
// count first, and end a level themselves when the player is knocked down.
constexpr bool IsDelivery(int mode) {
    return mode == 13 || mode == 14 || mode == 16;
}
} // namespace GameMode

} // namespace gloamwick
