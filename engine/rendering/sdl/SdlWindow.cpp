/*
 * Opens a window with an SDL renderer and shows each frame in a centred rectangle of the content's
 * aspect. UpdateScreenSize computes that rectangle and publishes its size to Screen; Present then
 * draws through SdlRenderer with the viewport set to it, and WindowToScreen uses the same
 * rectangle to convert mouse positions. The window, the renderer and the drawer depend on each
 * other in that order and are destroyed in reverse.
 */
#include "engine/rendering/sdl/SdlWindow.h"

#include "engine/rendering/Screen.h"
#include "engine/rendering/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

SdlWindow::SdlWindow(const WindowOptions& options) : options_(options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Gloamwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options.width, 1), std::max(options.height, 1), flags);
    if (window_ == nullptr) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    const Uint32 accelerated =
        SDL_RENDERER_ACCELERATED | (options.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    renderer_ = SDL_CreateRenderer(window_, -1, accelerated);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        // Copied before the window is destroyed, as a later SDL call may replace the message. The
        // destructor does not run when a constructor throws, so the window is released by hand.
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot draw into the window: " + reason);
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
    // Gives Screen a real size before the first frame is prepared.
    UpdateScreenSize();
}

SdlWindow::~SdlWindow() {
    drawer_.reset(); // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

std::string SdlWindow::driverName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

Vector2 SdlWindow::WindowToScreen(float x, float y) const {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // High-density displays have more pixels than window coordinates.
    const float sx = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1.0f;
    // With an 800 by 600 rectangle at x = 100 in a 1000 by 600 window, window point (100, 600)
    // becomes (0, 0). Points over the bars are not clamped: x = 50 gives -50.
    return {x * sx - static_cast<float>(viewX_), static_cast<float>(viewY_ + viewH_) - y * sy};
}

bool SdlWindow::vsync() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void SdlWindow::UpdateScreenSize() {
    int w = 0, h = 0;
    // When the size cannot be read or is empty, the previous rectangle stays in force.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w < 1 || h < 1) return;
    // The largest rectangle of the content's aspect that fits, centred.
    int gameW = w, gameH = static_cast<int>(std::lround(static_cast<float>(w) / options_.contentAspect));
    if (gameH > h) {
        gameH = h;
        gameW = static_cast<int>(std::lround(static_cast<float>(h) * options_.contentAspect));
    }
    // Guards against rounding past the window and against a side of 0 in very narrow windows.
    gameW = std::clamp(gameW, 1, w);
    gameH = std::clamp(gameH, 1, h);
    viewX_ = (w - gameW) / 2;
    viewY_ = (h - gameH) / 2;
    viewW_ = gameW;
    viewH_ = gameH;
    Screen::SetResolution(gameW, gameH);
}

void SdlWindow::Present(const std::vector<DrawList>& lists) {
    // Measured before drawing, because the viewport and the UI's layout both depend on the size.
    UpdateScreenSize();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole window, bars included, since the buffer's contents are undefined after a
    // present.
    SDL_RenderClear(renderer_);
    const SDL_Rect view{viewX_, viewY_, viewW_, viewH_};
    SDL_RenderSetViewport(renderer_, &view);
    drawer_->Draw(lists);
    // Pixels must be read before SDL_RenderPresent, after which the buffer can no longer be relied
    // on.
    if (capture_ != nullptr) {
        capture_->assign(static_cast<std::size_t>(viewW_) * viewH_, Color32());
        const SDL_Rect all{0, 0, viewW_, viewH_};
        if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, capture_->data(), viewW_ * 4) != 0)
            capture_->clear();
        // A request serves one frame: the pointer is dropped whether or not the read succeeded, so
        // the caller's vector need only live until then.
        capture_ = nullptr;
    }
    SDL_RenderPresent(renderer_);
}

} // namespace engine
