#pragma once
#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct DrawList;
class SdlRenderer;

// A picture in memory that the SDL software renderer draws the frame into, as a window would
// show it, and that can be written out as a PNG file.
class SoftwareRenderTarget {
  public:
    // std::runtime_error when SDL cannot make the surface or its renderer.
    SoftwareRenderTarget(int width, int height);
    ~SoftwareRenderTarget();
    SoftwareRenderTarget(const SoftwareRenderTarget&) = delete;
    SoftwareRenderTarget& operator=(const SoftwareRenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void Draw(const std::vector<DrawList>& lists);
    // The pixel at (x, y), counted from the top-left corner as the picture is stored.
    Color32 PixelAt(int x, int y) const;
    // An opaque RGB PNG; false (with the reason in `error`) when the file cannot be written.
    bool WritePng(const std::string& path, std::string* error) const;

  private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

} // namespace engine
