#pragma once
#include "game/gameplay/interaction/Interactable.h"

namespace gloamwick {

// An object the player can pick up and carry (prompt type 3). For now only what the pick-up and drop
// action reads; the carrying issue brings following the player, sounds and setting it down.
class CarriableObject : public Interactable {
  public:
    CarriableObject() { PromptType = kCarriable; }

    // How much the load slows the player: he walks at (1 - Weight) of his speed. Below 1.
    float Weight = 0.0f;

    // Delivered into a container: the object is used up.
    virtual void Consume();

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
