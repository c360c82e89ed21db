/*
 * Adds the vortex and greyscale camera effects that a game mode asks for. Each effect keeps its
 * settings in fields and copies them to its own material through Apply, so a changed field has no
 * effect on the picture until that copy is made. A hook installed as the program loads puts this
 * step after the existing level setup.
 */
#include "game/presentation/ModeImageEffects.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "game/core/ModeSettings.h"
#include "game/gameplay/player/PlayerMotor.h"

#include <algorithm>
#include <utility>

namespace gloamwick {

GLOAMWICK_CLASS(VortexEffect, MaterialImageEffect) {}
GLOAMWICK_CLASS(ColorCorrectionEffect, MaterialImageEffect) {}

namespace {
// The effect's material, of the engine's image-effect shader (registered here should it lack one).
std::shared_ptr<engine::Material> EffectMaterialOf(const char* shaderName,
                                                   std::vector<engine::ShaderProperty> properties) {
    // A shader already known by this name is used as it is, and the property list matters only
    // when it has to be registered. Each call makes a new material, so effects with the same
    // shader do not share values.
    std::shared_ptr<engine::Shader> shader = engine::Shader::Find(shaderName);
    if (!shader) shader = engine::Shader::Register(shaderName, std::move(properties));
    return std::make_shared<engine::Material>(shader);
}
} // namespace

void VortexEffect::Awake() {
    // A material that is already assigned is kept. Either way Apply then writes the component's
    // own values over the shader defaults.
    if (!EffectMaterial)
        EffectMaterial =
            EffectMaterialOf(ShaderName, {{"_Angle", engine::ShaderPropertyType::Float, 50.0f},
                                          {"_RadiusX", engine::ShaderPropertyType::Float, 0.4f},
                                          {"_RadiusY", engine::ShaderPropertyType::Float, 0.4f},
                                          {"_CenterX", engine::ShaderPropertyType::Float, 0.5f},
                                          {"_CenterY", engine::ShaderPropertyType::Float, 0.5f}});
    Apply();
}

void VortexEffect::Update() {
    engine::Transform* target = Follow.get();
    auto* camera = GetComponent<engine::Camera>();
    // Without a target or a camera on the same object the centre stays as last set.
    if (target == nullptr || camera == nullptr) return;
    // Viewport coordinates run from 0 to 1 across the screen, the same scale as the default centre
    // of 0.5, so they need no conversion. The clamp holds the centre within its limits when the
    // target leaves the view.
    const engine::Vector3 at = camera->WorldToViewportPoint(target->position());
    Center =
        engine::Vector2(std::clamp(at.x, kCentreMin, kCentreMax), std::clamp(at.y, kCentreMin, kCentreMax));
    Apply();
}

void VortexEffect::Apply() {
    if (!EffectMaterial) return;
    EffectMaterial->SetFloat("_Angle", Angle);
    EffectMaterial->SetFloat("_RadiusX", Radius.x);
    EffectMaterial->SetFloat("_RadiusY", Radius.y);
    EffectMaterial->SetFloat("_CenterX", Center.x);
    EffectMaterial->SetFloat("_CenterY", Center.y);
}

void VortexEffect::VisitFields(engine::FieldVisitor& v) {
    MaterialImageEffect::VisitFields(v);
    v.Field("Radius", Radius);
    v.Field("Angle", Angle);
    v.Field("Center", Center);
    v.Field("Follow", Follow);
}

void ColorCorrectionEffect::Awake() {
    if (!EffectMaterial)
        EffectMaterial =
            EffectMaterialOf(ShaderName, {{"_Saturation", engine::ShaderPropertyType::Float, 1.0f}});
    Apply();
}

void ColorCorrectionEffect::Apply() {
    if (EffectMaterial) EffectMaterial->SetFloat("_Saturation", Saturation);
}

void ColorCorrectionEffect::VisitFields(engine::FieldVisitor& v) {
    MaterialImageEffect::VisitFields(v);
    v.Field("Saturation", Saturation);
}

void ModeImageEffects::Apply(const ModeSettings& settings) {
    engine::Camera* camera = engine::Camera::main();
    // A mode with neither effect leaves the camera untouched, as does a level without a main
    // camera.
    if (camera == nullptr || !(settings.Vortex || settings.Greyscale)) return;
    engine::GameObject& holder = *camera->gameObject();
    if (settings.Vortex) {
        // Components are added without looking for earlier ones, so this should run once for each
        // camera.
        auto* vortex = holder.AddComponent<VortexEffect>();
        vortex->Angle = kVortexAngle;
        if (PlayerMotor* player = engine::Object::FindObjectOfType<PlayerMotor>())
            vortex->Follow = player->transform();
        vortex->Update();
    }
    if (settings.Greyscale) {
        auto* grey = holder.AddComponent<ColorCorrectionEffect>();
        // Zero saturation takes out all colour, and the Apply below carries it to the material,
        // which Awake filled from the field's earlier value.
        grey->Saturation = 0.0f;
        grey->Apply();
    }
}

namespace {
// Beside what the gameplay applies (its library is loaded, and its hook installed, before this one).
[[maybe_unused]] const bool installed = [] {
    // The previous hook is moved into the new one before the variable is overwritten, so both run,
    // the earlier one first. This depends on the gameplay hook being in place already; one
    // assigned later would replace this wrapper.
    ModeSettings::ApplyToLevel = [gameplay =
                                      std::move(ModeSettings::ApplyToLevel)](const ModeSettings& settings) {
        // The captured hook may be empty, and calling an empty function would throw.
        if (gameplay) gameplay(settings);
        ModeImageEffects::Apply(settings);
    };
    // The value itself is not used; initialising the constant is what runs the installation at
    // load time.
    return true;
}();
} // namespace

} // namespace gloamwick
