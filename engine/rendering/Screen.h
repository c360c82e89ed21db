#pragma once
#include <vector>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

// The size of what the game draws into, in pixels. The desktop front end sets it from its window,
// the headless runner from its options; it keeps its value across engine resets.
class Screen {
  public:
    static int width();
    static int height();
    // Sizes below one pixel are refused (the old size stays).
    static void SetResolution(int width, int height);
    static Resolution currentResolution();
    // The sizes the display offers; headless, only the current one.
    static std::vector<Resolution> resolutions();
};

} // namespace engine
