#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// Where the player comes out of a hiding spot: a child of the player, shown while he hides. For now
// only the hold flag the motor and the camera view use; the hiding spots' issue makes it follow the
// stick.
class HideExitMarker : public engine::MonoBehaviour {
  public:
    // Set by the camera view while it holds the player stopped: leaving a spot then keeps him stopped.
    bool Held = false;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
