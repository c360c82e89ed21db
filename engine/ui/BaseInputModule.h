#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector2.h"

#include <map>

namespace engine {

class EventSystem;
class GameObject;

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

    // The control a finger at `screenPoint` (pixels from the bottom-left corner) is on: the topmost
    // active button, toggle, slider or event trigger whose rectangle holds the point, in the order
    // the canvases are drawn (sorting order, then hierarchy order, later over earlier). Controls that
    // are not interactable, or below a canvas group that is not interactable or blocks no raycasts,
    // are passed over. nullptr when the finger is on none.
    static GameObject* ControlAt(Vector2 screenPoint);

  protected:
    // The fingers of this frame on the controls: a finger going down on a control selects it (when
    // it is selectable) and presses it; moving, it drags what it pressed; lifting on the control it
    // pressed, it clicks it. The mouse is finger 0 while its left button is held.
    void ProcessTouches();

  private:
    std::map<int, Ref<GameObject>> pressed_;
};

} // namespace engine
