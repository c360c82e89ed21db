#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/content/Texture2D.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

namespace gloamwick {

// An axis-aligned rectangle in whole pixels of the erasers' shared space (100 pixels a unit).
struct PixelRect {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    PixelRect() = default;
    PixelRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
        : X(x), Y(y), Width(width), Height(height) {}

    // Edges that meet count as overlapping.
    bool Overlaps(const PixelRect& other) const { return OverlapsX(other) && OverlapsY(other); }
    bool OverlapsX(const PixelRect& other) const {
        return !(other.X + other.Width < X || X + Width < other.X);
    }
    bool OverlapsY(const PixelRect& other) const {
        return other.Y + other.Height >= Y && Y + Height >= other.Y;
    }
    // Meaningful for rectangles that overlap.
    PixelRect Intersect(const PixelRect& other) const;
    // `region` in this rectangle's own pixels.
    PixelRect ToLocal(const PixelRect& region) const {
        return {region.X - X, region.Y - Y, region.Width, region.Height};
    }
};

// A sprite that an eraser can wipe, or the eraser's own sprite. It always shows a private copy of its
// picture (its pivot kept, 100 pixels a unit), so erasing never reaches the shared texture asset.
class ErasableStain : public engine::MonoBehaviour {
  public:
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr float kOpaque = 0.05f;

    // Kept for the stored scenes; the copy is made whatever it says.
    bool UseCopy = true;
    std::shared_ptr<engine::Texture2D> Texture;
    std::shared_ptr<engine::Texture2D> CopyTexture;
    engine::SpriteRenderer* Renderer = nullptr;
    engine::Transform* CachedTransform = nullptr;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // Where the picture lies in the shared space: its bottom-left pixel from the sprite's position,
    // pivot and pixels per unit (floored, so that negative positions do not shift by one), and its size.
    void FillPixelRect(PixelRect& rect) const;
    // The opaque pixels left.
    int RemainingPixels() const;
};

// One eraser and one stain.
struct SpriteOverlap {
    ErasableStain* Eraser = nullptr;
    ErasableStain* Target = nullptr;
    PixelRect EraserRect;
    PixelRect TargetRect;
    std::vector<engine::Color> EraserPixels;
    std::vector<engine::Color> TargetPixels;
    PixelRect Overlap;

    static SpriteOverlap Create(ErasableStain* eraser, ErasableStain* target);
    bool Touching();
    void Compute();
    bool AnyOpaqueOverlap();
    bool IsOverlapping() { return Touching() && AnyOpaqueOverlap(); }
    static std::vector<engine::Color> ReadPixels(const PixelRect& rect, const engine::Texture2D& texture);
    static void WritePixels(const PixelRect& rect, engine::Texture2D& texture,
                            const std::vector<engine::Color>& pixels);
};

// Wipes the erasable stains that its own sprite's opaque pixels cover, reporting each stain's count
// on GameEvents::PixelsWiped. Driven by the scene's own logic.
class SpriteEraser : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> Sound;
    engine::Ref<ErasableStain> Self;
    std::vector<ErasableStain*> Targets;
    std::vector<SpriteOverlap> Overlaps;

    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    bool Erase();
    bool IsTouchingAny();
    void PlaySound();
    void StopSound();

    // Whether `stain` is some eraser's own sprite (its pixels are no dirt of the level).
    static bool IsEraserSprite(const ErasableStain& stain);
};

} // namespace gloamwick
