#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class Material;
}

namespace gloamwick {

// Turns a picture's texture in place: every frame the material's "_Rotation" matrix becomes the
// rotation by game time × Speed (degrees a second about x, y and z), without translation or scale.
// The material is the object's renderer's own, taken as it wakes.
class MaterialMatrixSpinner : public engine::MonoBehaviour {
  public:
    static constexpr const char* kProperty = "_Rotation";

    engine::Vector3 Speed;
    std::shared_ptr<engine::Material> Material;

    void Awake() override;
    void Start() override { StartCoroutine(Spin()); }
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Coroutine Spin();
};

} // namespace gloamwick
