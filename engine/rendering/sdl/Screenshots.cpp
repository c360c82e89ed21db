/*
 * Takes PNG pictures of chosen frames by drawing their draw lists with a software target. Requests
 * wait in a shared state under their frame number; a frame listener writes those due and removes
 * them, and Finish reports what failed or was never reached. Capture skips the queue and draws at
 * once through the same writing routine. The state is one function-local static, so the target,
 * the requests and the problems are common to all callers.
 */
#include "engine/rendering/sdl/Screenshots.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

struct State {
    // A multimap, so one frame can be asked for at several paths.
    std::multimap<int, std::string> pending; // frame -> path
    std::vector<std::string> problems;
    // 0 means that no listener has been added yet.
    int listener = 0;
    // Kept from picture to picture, as a window's renderer is: it holds the textures as they were
    // last applied.
    std::unique_ptr<SoftwareRenderTarget> target;
    bool resetHooked = false;
};

State& S() {
    static State state;
    return state;
}

bool Write(const std::vector<DrawList>& lists, const std::string& path, std::string* error) {
    State& s = S();
    try {
        // The hook is added once and looks the state up when it runs. After a reset the next
        // picture finds no target and builds a fresh one.
        if (!s.resetHooked) {
            s.resetHooked = true;
            Engine::AddHook(FramePhase::Reset, [] { S().target.reset(); });
        }
        if (!s.target || s.target->width() != Screen::width() || s.target->height() != Screen::height())
            s.target = std::make_unique<SoftwareRenderTarget>(Screen::width(), Screen::height());
        s.target->Draw(lists);
        return s.target->WritePng(path, error);
    } catch (const std::exception& e) {
        // Exceptions from building the target or drawing end here as text, so one failed picture
        // does not break off the frame loop. `error` may be null.
        if (error != nullptr) *error = "screenshot \"" + path + "\": " + e.what();
        return false;
    }
}

void OnFrame(const std::vector<DrawList>& lists) {
    State& s = S();
    const auto [first, last] = s.pending.equal_range(Time::frameCount());
    for (auto it = first; it != last; ++it) {
        std::string error;
        if (!Write(lists, it->second, &error)) {
            Debug::LogError(error);
            s.problems.push_back(error);
        }
    }
    // Failed pictures are removed as well: each request gets one attempt, and its failure lives on
    // only in `problems`.
    s.pending.erase(first, last);
}

// A picture that cannot be written is found before the run, not after it: the path must be a file
// (or nothing yet) in a folder that takes files.
void CheckWritable(const std::filesystem::path& path) {
    std::error_code ec;
    // A bare name such as "shot.png" has no parent path, so the current folder is tested instead.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status))
            throw std::invalid_argument(path.string() + " is not a file that can be written");
        if (::access(path.c_str(), W_OK) != 0)
            throw std::invalid_argument(path.string() + " cannot be written: " + std::strerror(errno));
        return;
    }
    if (!std::filesystem::is_directory(folder, ec))
        throw std::invalid_argument("the folder " + folder.string() + " does not exist");
    // Creating a file in a folder takes both write and search permission on it, hence the two
    // flags.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::invalid_argument("the folder " + folder.string() +
                                    " cannot be written: " + std::strerror(errno));
}

} // namespace

// The frame is not checked here. One that has already passed is never matched and stays pending
// until Finish reports it.
void Screenshots::Request(int frame, std::string path) {
    State& s = S();
    if (s.listener == 0) s.listener = RenderSystem::AddFrameListener(OnFrame);
    s.pending.emplace(frame, std::move(path));
}

void Screenshots::RequestForRun(const std::string& file, const std::vector<int>& frames, int lastFrame) {
    for (int frame : frames)
        if (frame < 1 || frame > lastFrame)
            throw std::invalid_argument("screenshot frame " + std::to_string(frame) +
                                        " is not reached: the run has frames 1 to " +
                                        std::to_string(lastFrame));
    if (frames.empty() && lastFrame < 1)
        throw std::invalid_argument("a screenshot needs at least one frame to be run");
    std::vector<std::pair<int, std::string>> pictures;
    // A single picture keeps the given name unchanged; the frame number is added only when several
    // would otherwise share one file.
    if (frames.size() <= 1) {
        pictures.emplace_back(frames.empty() ? lastFrame : frames.front(), file);
    } else {
        const std::filesystem::path path(file);
        for (int frame : frames) {
            std::filesystem::path named = path;
            // Only the last part of the path changes: "out/shot.png" at frame 10 becomes
            // "out/shot-10.png".
            named.replace_filename(path.stem().string() + "-" + std::to_string(frame) +
                                   path.extension().string());
            pictures.emplace_back(frame, named.string());
        }
    }
    // Every path is checked before the first request is made, so a throw leaves none of this
    // call's pictures queued.
    for (const auto& [frame, picture] : pictures)
        CheckWritable(picture);
    for (auto& [frame, picture] : pictures)
        Request(frame, std::move(picture));
}

// Builds its own draw lists instead of waiting for the listener. A failure goes to the caller
// alone and does not show up in Finish.
bool Screenshots::Capture(const std::string& path, std::string* error) {
    return Write(RenderSystem::BuildFrame(), path, error);
}

// Failed writes come first, then the unreached frames in rising order. Both lists are emptied, so
// a second call returns nothing old, while the listener stays for later requests.
std::vector<std::string> Screenshots::Finish() {
    State& s = S();
    std::vector<std::string> problems = std::move(s.problems);
    for (const auto& [frame, path] : s.pending)
        problems.push_back("screenshot \"" + path + "\" of frame " + std::to_string(frame) +
                           " was not taken: the run ended at frame " + std::to_string(Time::frameCount()));
    s.pending.clear();
    s.problems.clear();
    return problems;
}

} // namespace engine
