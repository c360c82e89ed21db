#pragma once

namespace engine {

// Read-only counts of what the world holds, for checks that run the game for a long time.
class WorldStats {
  public:
    // The objects that exist right now: game objects, components, assets.
    static int liveObjects();
};

} // namespace engine
