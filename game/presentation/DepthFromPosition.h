#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace gloamwick {

// Draw order for the top-down view by depth: z = |x + y| / `Divisor`, so things further down and
// to the left come nearer. A resting object is not written to.
class DepthFromPosition : public engine::MonoBehaviour {
  public:
    float Divisor = 10.0f;
    engine::Ref<engine::Transform> Target;
    engine::Vector3 LastPosition;

    void Start() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
