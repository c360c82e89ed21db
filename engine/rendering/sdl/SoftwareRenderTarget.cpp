/*
 * Renders draw lists into an SDL surface in memory through the same SdlRenderer the window uses.
 * Draw fills the surface, which PixelAt and WritePng then read directly, so they show the last
 * drawn frame.
 */
#include "engine/rendering/sdl/SoftwareRenderTarget.h"

#include "engine/rendering/sdl/SdlRenderer.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <stdexcept>

namespace engine {

SoftwareRenderTarget::SoftwareRenderTarget(int width, int height) : width_(width), height_(height) {
    // RGBA32 fixes the byte order r, g, b, a, which PixelAt and WritePng rely on when they index
    // bytes.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ == nullptr)
        throw std::runtime_error(std::string("cannot make a picture to draw into: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
}

SoftwareRenderTarget::~SoftwareRenderTarget() {
    // The surface goes last because the renderer draws into it.
    drawer_.reset(); // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void SoftwareRenderTarget::Draw(const std::vector<DrawList>& lists) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawer_->Draw(lists);
    // SDL may queue drawing commands; presenting carries them out, so the surface is complete when
    // Draw returns.
    SDL_RenderPresent(renderer_);
}

Color32 SoftwareRenderTarget::PixelAt(int x, int y) const {
    // Points outside the picture give a default Color32 and no memory is read.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const Uint8* p = row + x * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

bool SoftwareRenderTarget::WritePng(const std::string& path, std::string* error) const {
    // Alpha is left out and rows are packed without padding: in a picture 100 wide, pixel (2, 1)
    // starts at (100 + 2) * 3 = 306.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        const auto* row =
            static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
        for (int x = 0; x < width_; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(static_cast<std::size_t>(y) * width_ + x) * 3 + c] = row[x * 4 + c];
    }
    if (stbi_write_png(path.c_str(), width_, height_, 3, rgb.data(), width_ * 3) == 0) {
        // The caller may pass null for `error` when the reason is of no interest.
        if (error != nullptr) *error = "cannot write the screenshot \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace engine
