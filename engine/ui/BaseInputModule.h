#pragma once
#include "engine/MonoBehaviour.h"

namespace engine {

class EventSystem;

// Turns device input into UI events for its event system: the event system of the same object runs
// the first enabled module on it once a frame, from its Update.
class BaseInputModule : public MonoBehaviour {
  public:
    // The frame's work: moves, submits and cancels on the current selection.
    virtual void Process() = 0;
    // When the event system starts using this module: selects the event system's first selection
    // when nothing is selected.
    virtual void ActivateModule();
    virtual void DeactivateModule() {}

    EventSystem* eventSystem() const;
};

} // namespace engine
