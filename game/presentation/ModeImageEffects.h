#pragma once
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "game/presentation/MaterialImageEffect.h"

namespace engine {
class Transform;
}

namespace gloamwick {

struct ModeSettings;

// On a camera: the picture twisted round a centre (in viewport units) by `Angle` degrees within
// `Radius`. With a `Follow` target the centre tracks it in the camera's view, kept between 0.3 and
// 0.7 on each axis so that the twist never leaves the screen.
class VortexEffect final : public MaterialImageEffect {
  public:
    static constexpr const char* ShaderName = "Hidden/Vortex";
    static constexpr float kCentreMin = 0.3f;
    static constexpr float kCentreMax = 0.7f;

    engine::Vector2 Radius = engine::Vector2(0.4f, 0.4f);
    float Angle = 50.0f;
    engine::Vector2 Center = engine::Vector2(0.5f, 0.5f);
    engine::Ref<engine::Transform> Follow;

    void Awake() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
    // Writes the fields into the material.
    void Apply();
};

// On a camera: the picture's colour saturation (1 as it is, 0 grey).
class ColorCorrectionEffect final : public MaterialImageEffect {
  public:
    static constexpr const char* ShaderName = "Hidden/ColorCorrection";

    float Saturation = 1.0f;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
    void Apply();
};

// The image effects of the game modes on the level's main camera: the vortex on the player (mode 18,
// angle 27) and the grey picture (mode 19, saturation 0). Installed beside the gameplay's level
// changes.
class ModeImageEffects {
  public:
    static constexpr float kVortexAngle = 27.0f;
    static void Apply(const ModeSettings& settings);
};

} // namespace gloamwick
