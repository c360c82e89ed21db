#pragma once
#include "engine/MonoBehaviour.h"

namespace engine {
class GameObject;
}

namespace gloamwick {

// Base of the small components that the level set-up applies to an object it places at a handler.
class PlacementHandler : public engine::MonoBehaviour {
  public:
    // True while nothing has been placed here; the set-up clears it just before Apply.
    bool Armed = true;

    // The piece just placed here. Derived handlers call the base first, then act on it.
    virtual void Apply(engine::GameObject* placed);

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
