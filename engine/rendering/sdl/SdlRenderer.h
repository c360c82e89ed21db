#pragma once
#include "engine/rendering/DrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Texture2D;
class TextDrawer;

// Draws the frame's draw lists with an SDL renderer: each camera clears (when it clears) to its
// background, then its items are drawn in order as textured, tinted triangles, and texts glyph by
// glyph from the glyph cache; then the UI's graphics over all of them (UiOverlay). The same code
// serves a window's renderer and a software renderer on a surface (screenshots).
class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const std::vector<DrawList>& lists);

  private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    // The texture as it was last applied (or as it is, the first time it is drawn).
    SDL_Texture* TextureFor(const Texture2D& texture, bool pointFilter);
    void DrawOne(const DrawList& list);
    void DrawItemOf(const CameraView& view, const DrawItem& item);
    void DrawQuad(const CameraView& view, const DrawItem& item);
    // A textured rectangle as a scaled (and turned, and mirrored) copy: SDL's software renderer
    // maps textures onto triangles too coarsely for magnified pixel art, its copies are exact.
    // False when the corners are not a rectangle with the texture laid straight on it.
    bool CopyRectangle(SDL_Texture* texture, const Texture2D& source, const SDL_Vertex (&corners)[4]);
    void DrawMesh(const CameraView& view, const DrawItem& item);
    void DrawLine(const CameraView& view, const DrawItem& item);
    void DrawText(const CameraView& view, const DrawItem& item);
    void DropUnused();
    // The camera's image effects over what is drawn in the renderer's viewport.
    void RunImageEffects(const DrawList& list);

    SDL_Renderer* renderer_;
    std::unordered_map<int, CachedTexture> textures_; // by the texture's instance id
    std::uint64_t frame_ = 0;
    std::unique_ptr<TextDrawer> text_;
    DrawList overlay_;                 // the UI's list, made again each frame
    std::vector<DrawItem> worldItems_; // the world-space canvases of the camera being drawn
    std::vector<Color32> effectPixels_;
    SDL_Texture* effectTexture_ = nullptr; // the picture after its image effects, put back
    int effectWidth_ = 0, effectHeight_ = 0;
    std::unordered_set<std::string> unknownEffects_; // shaders already reported
    bool readBackFailed_ = false;                    // reported once
};

} // namespace engine
