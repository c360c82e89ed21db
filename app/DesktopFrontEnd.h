#pragma once
#include "app/HeadlessRunner.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class SdlInputBackend;
class SdlWindow;
} // namespace engine

namespace gloamwick::app {

struct DesktopOptions {
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
};

// The game in a desktop window: the frames are drawn into it and paced by the real clock, the
// window's keyboard, controllers and mouse are the input, and the sound goes to the audio device.
class DesktopFrontEnd final : public FrontEnd {
  public:
    // Opens the window, or returns nullptr with the one-line reason in `notice` when there is no
    // display to open it on (the game then runs headless).
    static std::unique_ptr<DesktopFrontEnd> Open(const DesktopOptions& options, std::string& notice);
    ~DesktopFrontEnd() override;
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    void Install(bool scriptedInput) override;
    std::optional<double> NextFrame() override;

    // The longest step one frame may take: a stall (a window drag, a breakpoint) is not one leap.
    static constexpr double kMaxFrameSeconds = 0.1;

  private:
    DesktopFrontEnd() = default;

    std::unique_ptr<engine::SdlWindow> window_;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    engine::SdlInputBackend* input_ = nullptr; // held by the engine's input system
    bool deviceInput_ = false;                 // the window's devices are the input (no scripted input file)
};

// Parses "WxH" (for example "1280x720"); nothing when it is not two whole numbers from 1 to 16384.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

} // namespace gloamwick::app
