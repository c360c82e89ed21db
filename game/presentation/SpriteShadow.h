#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <memory>

namespace engine {
class Material;
class Transform;
} // namespace engine

namespace gloamwick {

class LightRegistry;

// A soft shadow under a sprite, cast away from the lights near it: every frame the offset from
// the weighted mean light position towards the sprite, scaled down by MaxDistance and each axis
// clamped to MaxOffset, goes into the two shadow offsets of the sprite's own material (the
// "Sprites/Shadowed" shader draws the silhouette moved by them).
class SpriteShadow : public engine::MonoBehaviour {
  public:
    static constexpr const char* kOffsetX = "_ShadowOffsetX";
    static constexpr const char* kOffsetY = "_ShadowOffsetY";

    float MaxDistance = 100.0f;
    float MaxOffset = 0.5f;
    float Strength = 1.0f;
    engine::Ref<LightRegistry> Registry;
    std::shared_ptr<engine::Material> ShadowMaterial;

    // A level without a registry, or a shadowed object without a renderer, is a content error.
    void Start() override;
    void Update() override { Refresh(); }
    void Refresh();
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Ref<engine::Transform> cachedTransform_;
};

} // namespace gloamwick
