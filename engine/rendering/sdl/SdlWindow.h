#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/RenderBackend.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderer;

struct WindowOptions {
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    bool vsync = true;
    // Width over height of the screens the content is laid out for; the window shows the game in
    // the largest such rectangle it holds, with black bars on the other sides.
    float contentAspect = 4.0f / 3.0f;
};

// The desktop window and its renderer (accelerated with vsync where the driver offers it, else
// SDL's software renderer). The game's screen is the letterboxed rectangle inside the window:
// Screen::width/height follow it as the window is resized.
class SdlWindow {
  public:
    // std::runtime_error with SDL's reason when there is no display or no renderer for it. SDL's
    // video must be initialised.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Measures the window again and sets the screen size; call after a resize (cheap otherwise).
    void UpdateScreenSize();
    // Draws the lists into the game's rectangle and shows the frame.
    void Present(const std::vector<DrawList>& lists);
    // The game's rectangle of the next presented frame as it was drawn, top row first (for the
    // tests that compare a window with a screenshot); empty when it could not be read.
    void CaptureNextFrame(std::vector<Color32>* into) { capture_ = into; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // A point in window coordinates (as SDL's mouse events give them, y down) in the game's screen
    // pixels (y up from the bottom-left corner of the letterboxed rectangle).
    Vector2 WindowToScreen(float x, float y) const;
    // Whether presenting waits for the display's refresh.
    bool vsync() const;
    // The renderer driver in use ("opengl", "software"...).
    std::string driverName() const;

  private:
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    int viewX_ = 0, viewY_ = 0, viewW_ = 0, viewH_ = 0;
    std::vector<Color32>* capture_ = nullptr;
};

// The render back end of the desktop: each frame goes to the window.
class WindowRenderBackend final : public RenderBackend {
  public:
    explicit WindowRenderBackend(SdlWindow& window) : window_(window) {}
    void RenderFrame(const std::vector<DrawList>& lists) override { window_.Present(lists); }

  private:
    SdlWindow& window_;
};

} // namespace engine
