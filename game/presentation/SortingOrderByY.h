#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Renderer;
class Transform;
} // namespace engine

namespace gloamwick {

// Draw order for the top-down view by height: sorting order = trunc((y + `YOffset`) × −10) + 100,
// so lower objects are drawn in front, ten steps per unit. Static scenery computes it once and the
// component removes itself; `KeepUpdating` keeps it for things that move.
class SortingOrderByY : public engine::MonoBehaviour {
  public:
    bool KeepUpdating = false;
    float YOffset = 0.0f;
    engine::Ref<engine::Renderer> Renderer;
    engine::Ref<engine::Transform> Target;

    void Start() override;
    void Update() override;
    void Apply();
    static int OrderFor(float y, float yOffset);

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
