#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace gloamwick {

class DirectionalSpineAnimator;

// One of the player's buttons as an action on the player object: the dispatcher hands it the press
// (MarkPerforming) and the release (ClearPerforming); subclasses put their own operations in those two
// places.
class PlayerAction : public engine::MonoBehaviour {
  public:
    engine::Ref<DirectionalSpineAnimator> Animator;
    // The button is held and the action took the press.
    bool Performing = false;
    // Set by game modes: the action ignores its button.
    bool Blocked = false;

    void Awake() override;
    void OnDestroy() override {}
    // The press.
    virtual void MarkPerforming() { Performing = true; }
    // The release.
    virtual void ClearPerforming() { Performing = false; }

    bool IsPerforming() const { return Performing; }
    void SetPerforming(bool performing) { Performing = performing; }
    bool IsBlocked() const { return Blocked; }
    void SetBlocked(bool blocked) { Blocked = blocked; }

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
