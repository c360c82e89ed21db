#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace gloamwick {

// Stays over its target (x and y), at its own depth.
class PositionFollower : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Transform> Target;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
