#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// The player's mop, on a child of the player placed at the facing's tool offset. For now it holds
// only what the player's states and the clean action call; the stains' issue brings the ray onto the
// stains, the wiping of their pixels and the tool's sounds.
class CleaningTool : public engine::MonoBehaviour {
  public:
    // True while the clean action holds the tool; cleared by StopLoop.
    bool Active = false;

    // Cleaning begins: the idle loop starts.
    virtual void StartLoop() {}
    // Cleaning ends: the sound stops and the tool is let go.
    virtual void StopLoop() { Active = false; }
    // Wipes under the tool; true when at least one stain pixel was cleared.
    virtual bool Wipe() { return false; }
    // A dirty stain pixel lies under the tool.
    virtual bool IsOverStain() const { return false; }
    // The wiping sound while working, the idle loop otherwise.
    virtual void SetActiveSound(bool /*working*/) {}

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
