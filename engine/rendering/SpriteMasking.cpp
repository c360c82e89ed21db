/*
 * Cuts a sprite's region by a mask texture on the CPU and keeps the result per renderer. A call
 * first rules out sprites with nothing to cut, then gathers what the picture depends on into one
 * key and compares it with the key kept for that renderer. Only a difference leads to the pixel
 * loop, which carries each pixel into the world, then into the mask, and scales its alpha. The
 * cache is shared by all calls without a lock, so calls must not overlap.
 */
#include "engine/rendering/SpriteMasking.h"

#include "engine/Time.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// What a cut picture was made from; a different one makes it again.
struct Inputs {
    const Sprite* sprite = nullptr;
    const Texture2D* spriteTexture = nullptr;
    std::uint64_t spriteVersion = 0;
    const Texture2D* mask = nullptr;
    std::uint64_t maskVersion = 0;
    Vector2 offset, scale;
    float rotation = 0.0f;
    std::array<Vector3, 4> corners{};

    // Corners are compared byte by byte, the other floats by value. A corner going from 0 to -0
    // therefore counts as a change, which costs a remake and nothing else.
    bool operator==(const Inputs& o) const {
        return sprite == o.sprite && spriteTexture == o.spriteTexture && spriteVersion == o.spriteVersion &&
               mask == o.mask && maskVersion == o.maskVersion && offset.x == o.offset.x &&
               offset.y == o.offset.y && scale.x == o.scale.x && scale.y == o.scale.y &&
               rotation == o.rotation && std::memcmp(corners.data(), o.corners.data(), sizeof corners) == 0;
    }
};

struct Cached {
    Inputs inputs;
    std::shared_ptr<Texture2D> picture;
    int lastFrame = 0;
};

std::unordered_map<int, Cached>& Cache() {
    static std::unordered_map<int, Cached> cache;
    return cache;
}
int& CurrentFrame() {
    static int frame = 0;
    return frame;
}

// Counted in frames: an entry last used at frame 10 survives a sweep at frame 310 and goes at the
// first one after that.
constexpr int kKeepUnused = 300;

float MaskAlpha(const Texture2D& mask, Vector2 uv) {
    if (uv.x < 0.0f || uv.x >= 1.0f || uv.y < 0.0f || uv.y >= 1.0f || mask.width() == 0 || mask.height() == 0)
        return 0.0f;
    const int x = static_cast<int>(uv.x * static_cast<float>(mask.width()));
    const int y = static_cast<int>(uv.y * static_cast<float>(mask.height()));
    return static_cast<float>(mask.pixelData()[static_cast<std::size_t>(y * mask.width() + x)].a) / 255.0f;
}

} // namespace

std::shared_ptr<Texture2D> SpriteMasking::MaskedPicture(const Renderer& renderer, const Sprite& sprite,
                                                        const Material& material,
                                                        const std::array<Vector3, 4>& corners) {
    if (!material.shader() || material.shader()->FindProperty("_MaskTex") == nullptr) return nullptr;
    const std::shared_ptr<Texture2D> mask = material.GetTexture("_MaskTex");
    const std::shared_ptr<Texture2D>& source = sprite.texture();
    if (!mask || !source) return nullptr;

    Inputs in;
    in.sprite = &sprite;
    in.spriteTexture = source.get();
    in.spriteVersion = source->appliedVersion();
    in.mask = mask.get();
    in.maskVersion = mask->appliedVersion();
    in.offset = material.GetTextureOffset("_MaskTex");
    in.scale = material.GetTextureScale("_MaskTex");
    in.rotation = material.GetFloat("_MaskRotation");
    in.corners = corners;
    const int frame = Time::frameCount();
    if (frame != CurrentFrame()) {
        CurrentFrame() = frame;
        // Runs once per new frame number and before the lookup below, so the entry about to be
        // used cannot be erased while a reference to it is held.
        std::erase_if(Cache(),
                      [frame](const auto& entry) { return frame - entry.second.lastFrame > kKeepUnused; });
    }
    Cached& cached = Cache()[renderer.GetInstanceID()];
    cached.lastFrame = frame;
    if (cached.picture && cached.inputs == in) return cached.picture;

    const Rect r = sprite.rect();
    const int w = std::max(1, static_cast<int>(r.width)), h = std::max(1, static_cast<int>(r.height));
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    // The rotation is in radians and applied backwards: at π/2, c is 0 and s is -1, so world (0,
    // 1) becomes (1, 0) before scale and offset.
    const float c = std::cos(-in.rotation), s = std::sin(-in.rotation);
    const Vector3 across = corners[1] - corners[0], up = corners[3] - corners[0];
    std::vector<Color32> pixels(static_cast<std::size_t>(w * h));
    const auto& from = source->pixelData();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int sx = x0 + i, sy = y0 + j;
            Color32 p = sx < source->width() && sy < source->height()
                            ? from[static_cast<std::size_t>(sy * source->width() + sx)]
                            : Color32(0, 0, 0, 0);
            // Samples at pixel centres: with w = 4 the columns lie 0.125, 0.375, 0.625 and 0.875
            // of the way from corner 0 to corner 1.
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(h);
            const Vector3 world = corners[0] + across * u + up * v;
            const Vector2 uv((c * world.x - s * world.y) * in.scale.x + in.offset.x,
                             (s * world.x + c * world.y) * in.scale.y + in.offset.y);
            // Only alpha is cut: 200 under a mask alpha of 128 gives 200 × 128 / 255 = 100.4,
            // stored as 100.
            p.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(p.a) * MaskAlpha(*mask, uv)));
            pixels[static_cast<std::size_t>(j * w + i)] = p;
        }
    // A picture of the right size is refilled in place, so a pointer returned earlier for this
    // renderer shows the new cut as well.
    if (!cached.picture || cached.picture->width() != w || cached.picture->height() != h)
        cached.picture = std::make_shared<Texture2D>(w, h);
    cached.picture->SetFilterMode(source->filterMode());
    cached.picture->SetPixels32(pixels);
    cached.picture->Apply();
    cached.inputs = in;
    return cached.picture;
}

} // namespace engine
