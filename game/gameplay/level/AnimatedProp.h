#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace gloamwick {

class GameEntity;
class Interactable;

// A level object used as a one-shot: doors, gates, cupboards and bins the player hides in. A use
// fires once and leaves the prop busy (its interactable closed, unless reusable) until it is
// re-armed; it can keep a linked entity off until the use releases it.
class AnimatedProp : public engine::MonoBehaviour {
  public:
    // The use switches the linked entity back on (unless a guard sees the player).
    bool ReleaseEntityOnTrigger = false;
    // The end of the prop's move switches the linked entity back on.
    bool ReleaseEntityOnEnd = false;
    engine::Ref<GameEntity> LinkedEntity;
    // The one on the same object when not set.
    engine::Ref<gloamwick::Interactable> Interactable;
    // Used and not re-armed yet.
    bool Busy = false;

    void Awake() override;
    // The one-shot use: false while busy.
    virtual bool Trigger();
    bool Use() { return Trigger(); }
    void UseProp() { Use(); }
    // Ready again; the interactable opens unless it is reusable.
    virtual void Rearm();
    bool IsBusy() const { return Busy; }
    void SetBusy(bool busy) { Busy = busy; }

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
