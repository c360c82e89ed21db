#pragma once
#include "engine/math/Color.h"
#include "engine/rendering/Renderer.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

class Sprite;

// Draws a sprite as a quad in the object's plane, tinted by its colour and mirrored by the flips.
class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        sprite_ = std::move(sprite);
        quad_.made = false;
        BoxChanged();
    }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) {
        flipX_ = flip;
        BoxChanged();
    }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) {
        flipY_ = flip;
        BoxChanged();
    }

    // The sprite's box carried into the world; the object's position with no size when there is
    // no sprite.
    Bounds bounds() const override;
    void CollectDrawItems(DrawCollector& collector) const override;
    bool WorldCullBox(CullBox& box) const override;
    void VisitFields(FieldVisitor& visitor) override;

    // The material every sprite renderer starts with (shader "Sprites/Default").
    static std::shared_ptr<Material> DefaultMaterial();

  private:
    // The quad's world corners and depth, worked out again only when the sprite, a flip or a
    // transform up the hierarchy changed: a sprite that stands still costs its cull test only.
    struct WorldQuad {
        std::array<Vector3, 4> corners{};
        float depth = 0.0f;
        bool boxUsable = false; // the box below is finite
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        std::uint64_t madeAt = 0; // the transforms' change count when made
        const Sprite* sprite = nullptr;
        bool flipX = false, flipY = false, made = false;
    };
    const WorldQuad& Quad() const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    mutable WorldQuad quad_;
};

} // namespace engine
