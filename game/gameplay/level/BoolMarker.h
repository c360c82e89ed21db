#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// A marker with one set-up flag for the scene's own use.
class BoolMarker : public engine::MonoBehaviour {
  public:
    bool Flag = true;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
