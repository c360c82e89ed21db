#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// The one number a carriable object keeps about its look (how full, how worn): set to the palette's
// drop value when the object is put down, and saved and given back with the rest of its look by the
// delivery modes. A carriable object takes the first one on itself or its children.
class CarriedValue : public engine::MonoBehaviour {
  public:
    float Value = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
