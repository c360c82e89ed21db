#pragma once
#include <cstdint>
#include <string>

namespace gloamwick::app {

struct RunOptions {
    int frames = 600;
    std::uint32_t seed = 0;
    std::string contentDir;
};

// Runs the game without a window at exactly 60 frames per second of game clock, as fast as the
// machine allows. Returns the process exit code.
int RunHeadless(const RunOptions& options);

} // namespace gloamwick::app
