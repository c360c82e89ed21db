#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// Something the player can use, carry or hide in. Only what the player's actions call is here; the
// interactables' issue brings their prompts, highlights, sounds and the rest of the class.
//
// Prompt types: 0, 1 (default), 2, 7 and 8 plain uses; 3 carriable object; 4 hiding place;
// 5 container; 6 linked passage.
class Interactable : public engine::MonoBehaviour {
  public:
    static constexpr int kCarriable = 3;
    static constexpr int kContainer = 5;

    int PromptType = 1;
    // A closed container takes no delivery.
    bool Closed = false;

    bool IsClosed() const { return Closed; }
    // The use button (or a drop onto a container) acts on it.
    virtual void Use() {}

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
