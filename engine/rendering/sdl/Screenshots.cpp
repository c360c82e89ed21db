#include "engine/rendering/sdl/Screenshots.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

struct State {
    std::multimap<int, std::string> pending; // frame -> path
    std::vector<std::string> problems;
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
        if (!s.resetHooked) {
            s.resetHooked = true;
            Engine::AddHook(FramePhase::Reset, [] { S().target.reset(); });
        }
        if (!s.target || s.target->width() != Screen::width() || s.target->height() != Screen::height())
            s.target = std::make_unique<SoftwareRenderTarget>(Screen::width(), Screen::height());
        s.target->Draw(lists);
        return s.target->WritePng(path, error);
    } catch (const std::exception& e) {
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
    s.pending.erase(first, last);
}

} // namespace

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
    if (frames.empty()) {
        if (lastFrame < 1) throw std::invalid_argument("a screenshot needs at least one frame to be run");
        Request(lastFrame, file);
        return;
    }
    if (frames.size() == 1) {
        Request(frames.front(), file);
        return;
    }
    const std::filesystem::path path(file);
    for (int frame : frames) {
        std::filesystem::path named = path;
        named.replace_filename(path.stem().string() + "-" + std::to_string(frame) +
                               path.extension().string());
        Request(frame, named.string());
    }
}

bool Screenshots::Capture(const std::string& path, std::string* error) {
    return Write(RenderSystem::BuildFrame(), path, error);
}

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
