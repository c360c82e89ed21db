/*
 * Keeps one process-wide screen size, which SetResolution changes and the other calls read.
 */
#include "engine/rendering/Screen.h"

#include "engine/Debug.h"

#include <string>

namespace engine {

namespace {
// An iPad's logical landscape screen, the device the game was laid out for.
Resolution& Current() {
    // Built on the first call and shared by every caller after it.
    static Resolution current{1024, 768, 60};
    return current;
}
} // namespace

int Screen::width() {
    return Current().width;
}
int Screen::height() {
    return Current().height;
}

void Screen::SetResolution(int width, int height) {
    // Both sizes are checked before either is written, so 800 x 0 leaves the width alone too. The
    // refresh rate stays at 60.
    if (width < 1 || height < 1) {
        Debug::LogError("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                        " is not a screen size; keeping " + std::to_string(Current().width) + " x " +
                        std::to_string(Current().height));
        return;
    }
    Current().width = width;
    Current().height = height;
}

Resolution Screen::currentResolution() {
    return Current();
}
std::vector<Resolution> Screen::resolutions() {
    return {Current()};
}

} // namespace engine
