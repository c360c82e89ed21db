#pragma once
#include <string>
#include <vector>

namespace engine {

// PNG pictures of frames, drawn by the software renderer at the screen's size from the frame's
// draw lists (whatever render back end is in use). Nothing is drawn for frames nobody asked for.
class Screenshots {
  public:
    // A picture of frame `frame` (1 is the first frame stepped, as Time::frameCount counts) at
    // `path`, taken in that frame's render phase.
    static void Request(int frame, std::string path);
    // The headless runner's options: `file`, and the frames asked for (none: the last frame of the
    // run). With several frames each picture is named after its frame: "shot.png" at frames 10
    // and 20 gives "shot-10.png" and "shot-20.png". std::invalid_argument names a frame the run
    // never reaches (below 1 or past `lastFrame`), and a picture that cannot be written (no such
    // folder, a folder in its place): both before the first frame runs.
    static void RequestForRun(const std::string& file, const std::vector<int>& frames, int lastFrame);
    // Draws the frame as it stands now into `path`; false, with the reason, when it cannot.
    static bool Capture(const std::string& path, std::string* error = nullptr);
    // After the run: one line per picture that was not written (a frame not reached, a file
    // that could not be written), and the requests are forgotten.
    static std::vector<std::string> Finish();
};

} // namespace engine
