/*
 * Turns draw lists into SDL render calls on a renderer that the caller owns. Draw advances the
 * frame counter, sends the cameras' lists and then the UI's through DrawOne, and finally evicts
 * textures that have gone undrawn. World positions become pixels in Vertex, and textures come from
 * TextureFor, a cache that uploads again when the source's version or size changes. Textured quads
 * and mesh rectangles try CopyRectangle first and fall back to SDL_RenderGeometry. The object must
 * be destroyed before its SDL_Renderer, because the textures it holds belong to that renderer.
 */
#include "engine/rendering/sdl/SdlRenderer.h"

#include "engine/Debug.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MaterialPropertyBlock.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/sdl/ImageEffectPass.h"
#include "engine/rendering/sdl/TextDrawer.h"
#include "engine/rendering/sdl/UiOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Channels are clamped before scaling, so an overbright 1.5 becomes 255 instead of wrapping round
// in the 8-bit cast. Rounding is to nearest: 0.5 gives 127.5 and so 128.
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_Vertex Vertex(const CameraView& view, const Vector3& world, Color color, Vector2 uv) {
    const Vector2 p = view.WorldToPixel(world);
    // Textures are uploaded top row first, so v runs downwards there.
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, ToSdl(color), SDL_FPoint{uv.x, 1.0f - uv.y}};
}

// The main texture's offset and scale in effect for an item (the property block's win).
void TextureTransform(const DrawItem& item, Vector2& offset, Vector2& scale) {
    // Without a material the identity transform stays, and texture coordinates pass through
    // unchanged.
    offset = Vector2(0, 0);
    scale = Vector2(1, 1);
    if (item.material != nullptr) {
        offset = item.material->mainTextureOffset();
        scale = item.material->mainTextureScale();
    }
}

// The draw list's order: sorting layer, order, farther first, creation.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    // A strict order: two items equal in all four keys give false both ways. DrawOne relies on
    // this to let the list's own item go first on a full tie.
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
}

// Frames a cached texture may go undrawn before it is let go.
constexpr std::uint64_t kKeepUnused = 300;

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), text_(std::make_unique<TextDrawer>(renderer)) {
    // Blending is the state the drawing code expects between calls; DrawOne switches it off for
    // its clear and puts it back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // The glyph textures must go while the renderer still lives, as must the effect and cached
    // textures below. The renderer itself is left to its owner.
    text_.reset();
    if (effectTexture_ != nullptr) SDL_DestroyTexture(effectTexture_);
    for (auto& [id, cached] : textures_)
        SDL_DestroyTexture(cached.texture);
}

// Finds or makes the SDL copy of a texture. A new version at the same size reuses the SDL texture
// and only uploads again, while a new size needs a new one. Null means SDL could not make it; the
// entry then stays without a texture, so the next call tries again, and callers draw the shape in
// plain colour.
SDL_Texture* SdlRenderer::TextureFor(const Texture2D& texture, bool pointFilter) {
    CachedTexture& cached = textures_[texture.GetInstanceID()];
    // Marked before anything can fail or return, so DropUnused counts the age from the last
    // request.
    cached.lastUsed = frame_;
    const bool stale = cached.texture == nullptr || cached.version != texture.appliedVersion() ||
                       cached.width != texture.width() || cached.height != texture.height();
    if (stale) {
        // An SDL texture cannot be resized, so one of the wrong size is destroyed and the branch
        // below makes its successor. Clearing the pointer is what leads there.
        if (cached.texture != nullptr &&
            (cached.width != texture.width() || cached.height != texture.height())) {
            SDL_DestroyTexture(cached.texture);
            cached.texture = nullptr;
        }
        if (cached.texture == nullptr) {
            cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               texture.width(), texture.height());
            if (cached.texture == nullptr) {
                Debug::LogError(std::string("Rendering: cannot make a texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        }
        // The engine counts rows from the bottom; the upload starts with the top row.
        const auto& pixels = texture.pixelData();
        const int w = texture.width(), h = texture.height();
        std::vector<Color32> rows(pixels.size());
        // Row y lands in row h - 1 - y: with h = 4, source row 0 goes to row 3 and row 3 to row 0.
        // The source must hold at least w * h pixels.
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                        rows.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
        // The pitch is in bytes, four to a pixel; RGBA32 means the bytes lie in the order r, g, b,
        // a on any machine.
        SDL_UpdateTexture(cached.texture, nullptr, rows.data(), w * 4);
        // Recorded after the upload, so the next call with the same version and size skips the
        // copying.
        cached.version = texture.appliedVersion();
        cached.width = w;
        cached.height = h;
    }
    // Set on each call, not just at creation, because one cached texture may serve both
    // point-filtered and smoothed items.
    SDL_SetTextureScaleMode(cached.texture, pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return cached.texture;
}

void SdlRenderer::Draw(const std::vector<DrawList>& lists) {
    // Advanced before any drawing, so that textures used now carry the new number and DropUnused
    // sees an age of 0 for them.
    ++frame_;
    for (const DrawList& list : lists)
        DrawOne(list);
    // The UI over every camera's picture.
    UiOverlay::Build(Screen::width(), Screen::height(), overlay_);
    // The UI list takes the same path as a camera's list, and coming last it is not touched by the
    // cameras' image effects.
    DrawOne(overlay_);
    DropUnused();
}

void SdlRenderer::DrawOne(const DrawList& list) {
    const CameraView& view = list.camera;
    if (view.clear) {
        const SDL_Color bg = ToSdl(view.backgroundColor);
        // The camera's screen only: a window's letterbox bars stay black.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // A filled rectangle is used because SDL_RenderClear ignores the viewport and would cover
        // the bars too. Alpha is fixed at 255, and with blending off the colour replaces whatever
        // an earlier camera left there.
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // The world-space canvases this camera sees, each among the items where its sorting puts it.
    worldItems_.clear();
    // The vector is shared by all cameras, hence the clear above: without it a camera with an
    // empty mask would draw the previous camera's canvases.
    if (view.cullingMask != 0) UiOverlay::BuildWorld(view.cullingMask, worldItems_);
    std::size_t world = 0;
    // A merge of two sequences, which must both already be in DrawsBefore order, as neither is
    // sorted here. Within one layer, a canvas item of order 5 is drawn after a list item of order
    // 3 and before one of order 7.
    for (const DrawItem& item : list.items) {
        while (world < worldItems_.size() && DrawsBefore(worldItems_[world], item))
            DrawItemOf(view, worldItems_[world++]);
        DrawItemOf(view, item);
    }
    // Canvas items that sort behind the last list item, or all of them when the list is empty.
    while (world < worldItems_.size())
        DrawItemOf(view, worldItems_[world++]);
    // Runs after the last item because it works on finished pixels, which include what earlier
    // cameras drew in the same viewport.
    if (!list.imageEffects.empty()) RunImageEffects(list);
}

void SdlRenderer::DrawItemOf(const CameraView& view, const DrawItem& item) {
    switch (item.kind) {
    case DrawItem::Kind::Quad:
        DrawQuad(view, item);
        break;
    case DrawItem::Kind::Mesh:
        DrawMesh(view, item);
        break;
    case DrawItem::Kind::Line:
        DrawLine(view, item);
        break;
    case DrawItem::Kind::Text:
        DrawText(view, item);
        break;
    }
}

// Applies effects on the CPU: the picture is read back from the renderer, changed in
// effectPixels_, uploaded to effectTexture_ and copied over the original. The materials in the
// list must not be null.
void SdlRenderer::RunImageEffects(const DrawList& list) {
    bool any = false;
    for (const Material* material : list.imageEffects) {
        if (ImageEffectPass::Knows(*material)) {
            any = true;
        } else {
            const std::string name = material->shader() ? material->shader()->name() : std::string();
            // The insert succeeds once per shader name, which keeps a per-frame effect from
            // filling the log. Materials without a shader share the empty name.
            if (unknownEffects_.insert(name).second)
                Debug::LogWarning("Rendering: the image effect of shader \"" + name +
                                  "\" is not drawn (the back ends draw \"Hidden/GrayScale\", "
                                  "\"Hidden/Vortex\" and \"Hidden/ColorCorrection\")");
        }
    }
    // Reading pixels back makes the renderer finish its queued work, so it is avoided when no
    // effect is known.
    if (!any) return;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    const int w = viewport.w, h = viewport.h;
    if (w <= 0 || h <= 0) return;
    effectPixels_.resize(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, effectPixels_.data(), w * 4) != 0) {
        // Only the message is limited to once; the read is tried again in later frames. On failure
        // the picture stays on screen without its effects.
        if (!readBackFailed_)
            Debug::LogError(std::string("Rendering: cannot read the picture back for its image effects: ") +
                            SDL_GetError());
        readBackFailed_ = true;
        return;
    }
    // The materials work on the same buffer in list order, so a later one sees the result of those
    // before it.
    for (const Material* material : list.imageEffects)
        ImageEffectPass::Apply(*material, effectPixels_, w, h);
    // The texture is kept between frames and made again when the viewport changes size, for
    // instance after a window resize. If creation fails the pointer stays null, and that alone
    // causes another attempt next time.
    if (effectTexture_ == nullptr || effectWidth_ != w || effectHeight_ != h) {
        if (effectTexture_ != nullptr) SDL_DestroyTexture(effectTexture_);
        effectTexture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        effectWidth_ = w;
        effectHeight_ = h;
        if (effectTexture_ == nullptr) {
            Debug::LogError(std::string("Rendering: cannot make a texture: ") + SDL_GetError());
            return;
        }
        // The processed picture must replace the old one. With blending on, pixels whose alpha is
        // below 255 would let the unprocessed picture show through.
        SDL_SetTextureBlendMode(effectTexture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(effectTexture_, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(effectTexture_, nullptr, effectPixels_.data(), w * 4);
    // No destination means the whole viewport, which has the texture's size, so pixels map one to
    // one.
    SDL_RenderCopy(renderer_, effectTexture_, nullptr, nullptr);
}

// Tries to express four corners as one SDL copy and draws nothing when it returns false, so the
// caller can still use triangles. The corners run round the outline: c[0] to c[1] is the first
// edge, c[0] to c[3] the second, and c[2] lies opposite c[0].
bool SdlRenderer::CopyRectangle(SDL_Texture* texture, const Texture2D& source, const SDL_Vertex (&c)[4]) {
    const float ex = c[1].position.x - c[0].position.x, ey = c[1].position.y - c[0].position.y;
    const float fx = c[3].position.x - c[0].position.x, fy = c[3].position.y - c[0].position.y;
    const float width = std::hypot(ex, ey), height = std::hypot(fx, fy);
    // Degenerate edges are refused here, since the code further down divides by width.
    if (width < 1e-3f || height < 1e-3f) return false;
    // The tolerance grows with the rectangle: for 100 by 50 pixels a corner may be off by 0.1
    // pixel, and the dot product of the edges may reach 0.1 * 100 = 10.
    const float tolerance = 1e-3f * std::max(width, height);
    // A right angle at the first corner, and the third corner opposite it.
    if (std::fabs(ex * fx + ey * fy) > tolerance * std::max(width, height)) return false;
    if (std::fabs(c[0].position.x + ex + fx - c[2].position.x) > tolerance ||
        std::fabs(c[0].position.y + ey + fy - c[2].position.y) > tolerance)
        return false;
    // The texture straight along the edges: u changes only along the first, v only along the second.
    const float du = c[1].tex_coord.x - c[0].tex_coord.x, dv = c[3].tex_coord.y - c[0].tex_coord.y;
    // A texture laid on sideways or skewed fails the first two tests. A coordinate that does not
    // change along its edge fails the last two, as it would give an empty source rectangle.
    if (std::fabs(c[1].tex_coord.y - c[0].tex_coord.y) > 1e-6f ||
        std::fabs(c[3].tex_coord.x - c[0].tex_coord.x) > 1e-6f || std::fabs(du) < 1e-9f ||
        std::fabs(dv) < 1e-9f)
        return false;
    // A copy has a single tint, so corners of different colours need the per-vertex colours of
    // triangles.
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&c[i].color, &c[0].color, sizeof(SDL_Color)) != 0) return false;

    const float w = static_cast<float>(source.width()), h = static_cast<float>(source.height());
    // The source rectangle starts at the smaller coordinate whichever way the texture runs; its
    // direction is handled by the flips. With a texture 64 wide, u from 0.25 to 0.5 or from 0.5 to
    // 0.25 both give x = 16 and w = 16.
    const float u0 = std::min(c[0].tex_coord.x, c[1].tex_coord.x),
                t0 = std::min(c[0].tex_coord.y, c[3].tex_coord.y);
    const SDL_Rect src{static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround(t0 * h)),
                       static_cast<int>(std::lround(std::fabs(du) * w)),
                       static_cast<int>(std::lround(std::fabs(dv) * h))};
    // A strip narrower than half a texel rounds to nothing and is left to the triangles.
    if (src.w <= 0 || src.h <= 0) return false;
    // SDL turns the copy about the centre of its destination, so the unturned rectangle is placed
    // around the true centre, the middle of the diagonal.
    const float cx = (c[0].position.x + c[2].position.x) * 0.5f,
                cy = (c[0].position.y + c[2].position.y) * 0.5f;
    const SDL_FRect dst{cx - width * 0.5f, cy - height * 0.5f, width, height};
    // Turned so that the first edge runs along +x; mirrored where the texture runs against it.
    const double angle = std::atan2(ey, ex) * 180.0 / 3.14159265358979323846;
    const float downX = -ey / width, downY = ex / width; // +y of the turned picture, on screen
    // The second edge may run either way across the turned picture, and the vertical flip depends
    // on that together with the direction of v. Take corners (10,90), (110,90), (110,40), (10,40)
    // with v falling from 1 to 0 along the second edge: the edge runs up, so secondDown is false,
    // dv > 0 is false too, and no flip is needed.
    const bool secondDown = fx * downX + fy * downY > 0.0f;
    int flip = SDL_FLIP_NONE;
    if (du < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
    if (secondDown != (dv > 0.0f)) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, c[0].color.r, c[0].color.g, c[0].color.b);
    SDL_SetTextureAlphaMod(texture, c[0].color.a);
    // A straight, unmirrored copy is SDL's plain copy: the software renderer's turned copies go
    // through a scratch picture each.
    if (flip == SDL_FLIP_NONE && std::fabs(angle) < 1e-3)
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    // The texture is shared through the cache, so the tint is taken off again instead of staying
    // with it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// The item's corners must go round the outline, since both CopyRectangle and the two triangles,
// which share the diagonal 0 to 2, depend on it. Without a texture the quad is filled with the
// item's colour.
void SdlRenderer::DrawQuad(const CameraView& view, const DrawItem& item) {
    SDL_Texture* texture = item.texture != nullptr ? TextureFor(*item.texture, item.pointFilter) : nullptr;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = Vertex(view, item.corners[i], item.color, item.uvs[i]);
    if (texture != nullptr && CopyRectangle(texture, *item.texture, v)) return;
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

// Transforms all of the mesh's vertices once, then draws one submesh whose indices point into that
// shared array. Indices are taken in threes, so their count must be a multiple of 3.
void SdlRenderer::DrawMesh(const CameraView& view, const DrawItem& item) {
    const Mesh& mesh = *item.mesh;
    const auto& triangles = mesh.GetTriangles(item.submesh);
    if (triangles.empty()) return;
    SDL_Texture* texture = item.texture != nullptr ? TextureFor(*item.texture, item.pointFilter) : nullptr;
    Vector2 offset, scale;
    TextureTransform(item, offset, scale);
    const auto& positions = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<SDL_Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Scale comes before offset: u = 1 with scale 0.5 and offset 0.25 gives 0.75. A mesh with
        // fewer coordinates than vertices gets (0, 0) for the remainder.
        const Vector2 t =
            i < uv.size() ? Vector2(uv[i].x * scale.x + offset.x, uv[i].y * scale.y + offset.y) : Vector2();
        // Vertex colours are multiplied by the item's; vertices without one take the item's colour
        // alone.
        const Color c = i < colors.size() ? colors[i] * item.color : item.color;
        vertices[i] = Vertex(view, item.localToWorld.MultiplyPoint(positions[i]), c, t);
    }
    // With no texture there is nothing for a copy to do better, so the submesh goes out in one
    // call.
    if (texture == nullptr) {
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           triangles.data(), static_cast<int>(triangles.size()));
        return;
    }
    // Pairs of triangles (a, b, c), (a, c, d) that make a rectangle go as copies; the rest in
    // batches between them, so the mesh's own order stays.
    std::vector<int> batch;
    auto flush = [&] {
        if (batch.empty()) return;
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           batch.data(), static_cast<int>(batch.size()));
        batch.clear();
    };
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        // For indices 0,1,2, 0,2,3 the first entries match (0) and the third matches the fifth
        // (2), so the corners are 0, 1, 2 and the last index, 3. The bound keeps the final
        // triangle from looking past the end.
        if (t + 5 < triangles.size() && triangles[t] == triangles[t + 3] &&
            triangles[t + 2] == triangles[t + 4]) {
            const SDL_Vertex quad[4] = {vertices[static_cast<std::size_t>(triangles[t])],
                                        vertices[static_cast<std::size_t>(triangles[t + 1])],
                                        vertices[static_cast<std::size_t>(triangles[t + 2])],
                                        vertices[static_cast<std::size_t>(triangles[t + 5])]};
            // Earlier triangles must reach the screen before the copy does, or overlapping parts
            // would change places. If the copy is then refused, the early flush just splits the
            // batch.
            flush();
            if (CopyRectangle(texture, *item.texture, quad)) {
                // Skips the second triangle of the pair, on top of the loop's own step of 3. After
                // a refusal only the first triangle is batched, and the second may still pair with
                // the one after it.
                t += 3;
                continue;
            }
        }
        batch.insert(batch.end(), triangles.begin() + static_cast<std::ptrdiff_t>(t),
                     triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    flush();
}

// Builds a separate four-cornered strip for each segment, widened at right angles on screen, with
// no joint between neighbours. The points are used as world positions; the item's matrix is not
// applied.
void SdlRenderer::DrawLine(const CameraView& view, const DrawItem& item) {
    const std::vector<Vector3>& points = *item.points;
    std::vector<Vector3> path = points;
    // The closing segment is added before the lengths are measured, so the gradients run round the
    // whole loop. Two points would only retrace the same line.
    if (item.loop && path.size() > 2) path.push_back(path.front());
    if (path.size() < 2) return;
    // Lengths along the strip, for the width and colour gradients.
    std::vector<float> along(path.size(), 0.0f);
    for (std::size_t i = 1; i < path.size(); ++i)
        along[i] = along[i - 1] + Vector3::Distance(path[i - 1], path[i]);
    // The substitute 1 avoids dividing by zero when the points all coincide.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    const float pixelsPerUnit = static_cast<float>(view.pixelHeight) / (2.0f * view.orthographicSize);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector2 a = view.WorldToPixel(path[i]), b = view.WorldToPixel(path[i + 1]);
        Vector2 d = b - a;
        const float length = d.magnitude();
        // A segment with no length on screen has no direction to widen across, and dividing by its
        // length would fail.
        if (length <= 0.0f) continue;
        const Vector2 n(-d.y / length, d.x / length);
        const float ta = along[i] / total, tb = along[i + 1] / total;
        const float wa = 0.5f * pixelsPerUnit * (item.startWidth + (item.endWidth - item.startWidth) * ta);
        const float wb = 0.5f * pixelsPerUnit * (item.startWidth + (item.endWidth - item.startWidth) * tb);
        const SDL_Color ca = ToSdl(Color::Lerp(item.color, item.endColor, ta));
        const SDL_Color cb = ToSdl(Color::Lerp(item.color, item.endColor, tb));
        // Taken before the four corners are added: the third strip starts at 8 and uses indices
        // 8,9,10 and 8,10,11.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({SDL_FPoint{a.x + n.x * wa, a.y + n.y * wa}, ca, SDL_FPoint{0, 0}});
        vertices.push_back({SDL_FPoint{b.x + n.x * wb, b.y + n.y * wb}, cb, SDL_FPoint{1, 0}});
        vertices.push_back({SDL_FPoint{b.x - n.x * wb, b.y - n.y * wb}, cb, SDL_FPoint{1, 1}});
        vertices.push_back({SDL_FPoint{a.x - n.x * wa, a.y - n.y * wa}, ca, SDL_FPoint{0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + k);
    }
    if (vertices.empty()) return;
    SDL_Texture* texture = item.texture != nullptr ? TextureFor(*item.texture, item.pointFilter) : nullptr;
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::DrawText(const CameraView& view, const DrawItem& item) {
    if (item.text == nullptr || item.text->empty()) return;
    const Matrix4x4& m = item.localToWorld;
    // The length of the matrix's y axis in the picture plane, which a rotation in that plane
    // leaves unchanged. The text takes its size and position from the matrix, but the glyphs stay
    // upright.
    const float scaleY = std::hypot(m(0, 1), m(1, 1));
    const float pixelsPerUnit = static_cast<float>(view.pixelHeight) / (2.0f * view.orthographicSize);
    const Vector2 at = view.WorldToPixel(m.MultiplyPoint(Vector3(0, 0, 0)));
    text_->Draw(*item.text, item.font, item.textSize * scaleY * pixelsPerUnit, item.textAnchor, at,
                item.color);
}

void SdlRenderer::DropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last used in frame 100 survives frame 400 and goes in frame 401. lastUsed
        // never exceeds frame_, so the unsigned subtraction cannot wrap.
        if (frame_ - it->second.lastUsed > kKeepUnused) {
            SDL_DestroyTexture(it->second.texture);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
