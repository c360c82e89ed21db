#pragma once
#include "engine/math/Color.h"
#include "engine/rendering/Renderer.h"

#include <memory>

namespace engine {

class Sprite;

// Draws a sprite as a quad in the object's plane, tinted by its colour and mirrored by the flips.
class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The sprite's box carried into the world; the object's position with no size when there is
    // no sprite.
    Bounds bounds() const override;
    void CollectDrawItems(DrawCollector& collector) const override;
    void VisitFields(FieldVisitor& visitor) override;

    // The material every sprite renderer starts with (shader "Sprites/Default").
    static std::shared_ptr<Material> DefaultMaterial();

  private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace engine
