#pragma once

namespace gloamwick {

// The switch of the developer shortcuts (finish the level, invisibility, toggle an object). Off in
// the game a player gets, so that no ordinary controller button can finish a level by accident; the
// developer's build or a test turns it on.
class DeveloperTools {
  public:
    static bool Enabled();
    static void SetEnabled(bool enabled);
};

} // namespace gloamwick
