#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/rendering/Camera.h"

#include <memory>

namespace engine {
class Material;
}

namespace gloamwick {

// On a camera: the camera's whole image goes through `EffectMaterial` (a full-screen pass whose
// look is the material's), while the component is enabled.
class MaterialImageEffect : public engine::MonoBehaviour, public engine::ImageEffect {
  public:
    std::shared_ptr<engine::Material> EffectMaterial;

    void OnEnable() override;
    void OnDisable() override;
    const engine::Material* imageEffectMaterial() const override { return EffectMaterial.get(); }

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Ref<engine::Camera> camera_;
};

} // namespace gloamwick
