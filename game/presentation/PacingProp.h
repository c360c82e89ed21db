#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// A prop that walks to and fro, 3 units either side of where it was placed, facing the way it walks
// (mirrored while it walks towards +x). Each copy draws its own phase and pace at start.
class PacingProp : public engine::MonoBehaviour {
  public:
    float Phase = 0.0f;
    float Speed = 0.0f;

    void Start() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    float centreX_ = 0.0f;
};

} // namespace gloamwick
