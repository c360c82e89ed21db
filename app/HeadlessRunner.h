#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gloamwick::app {

struct RunOptions {
    int frames = 600;
    std::uint32_t seed = 0;
    std::string contentDir;        // empty: the source tree's content folder
    std::string userDir;           // empty: the XDG data folder
    std::string language;          // empty: the environment's language
    std::string screenshot;        // empty: no pictures
    std::vector<int> screenshotAt; // frames to take them at (none: the last frame of the run)
    std::string inputFile;         // empty: nothing is pressed
    bool developerTools = false;
    std::optional<int> hour; // the device clock's hour; none: the real clock
};

// Exit codes of the executable.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // an uncaught failure
constexpr int kExitBadInput = 2; // a bad flag or a content error

// Runs the game without a window at exactly 60 frames per second of game clock, as fast as the
// machine allows: loads build scene 0 of the content folder and steps the frames, stopping early
// when the game quits. A bad option value, input script or content file ends the run with
// kExitBadInput and one line on stderr that names it, before any frame runs where it can. Returns the
// process exit code.
int RunHeadless(const RunOptions& options);

// What paces a run and talks to the devices in place of the fixed headless steps (the desktop
// window, its sound and its input).
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    // After the engine's reset, before the first scene loads: set the back ends. With a scripted
    // input file the script keeps the input.
    virtual void Install(bool scriptedInput) = 0;
    // Before each frame: the frame's time in seconds, or nothing to end the run (the window closed).
    virtual std::optional<double> NextFrame() = 0;
};

// RunHeadless with the frames paced by `frontEnd` (nullptr: the fixed headless steps).
int RunGame(const RunOptions& options, FrontEnd* frontEnd);

} // namespace gloamwick::app
