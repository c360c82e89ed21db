#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Navigation.h"

#include <vector>

namespace engine {

// A UI element the event system can select and the move input can navigate between (buttons,
// toggles, sliders derive from it). Automatic navigation picks, among the other enabled, interactable
// selectables that navigate at all, the one that lies most squarely and most closely in the
// direction of the move, measured between the objects' positions (the centres of their rect
// transforms, for UI objects). While selected, its `targetGraphic` is tinted `selectedColor`
// (and its own colour again when the selection leaves).
class Selectable : public MonoBehaviour, public IMoveHandler {
  public:
    // The enabled selectables, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();

    bool interactable() const { return interactable_; }
    // Turned off while selected, it gives up the event system's selection.
    void SetInteractable(bool interactable);
    bool IsInteractable() const { return interactable_; }

    const Navigation& navigation() const { return navigation_; }
    void SetNavigation(const Navigation& navigation) { navigation_ = navigation; }

    // The neighbour in a world direction, by automatic navigation.
    Selectable* FindSelectable(Vector3 direction) const;
    // The neighbour a move would go to: the explicit one in Explicit mode, the automatic one when the
    // mode navigates along that axis, otherwise none.
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;

    // Makes this the event system's selection.
    virtual void Select();

    // Moves the selection to the neighbour in the move's direction, if there is one.
    void OnMove(AxisEventData& eventData) override;
    // The event system's word that the selection came to (true) or left (false) this object.
    void ShowSelected(bool selected);

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    // Where navigation measures from: the centre of the rect transform on the canvas, else the
    // object's position.
    Vector3 NavigationPoint() const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

  private:
    void Navigate(AxisEventData& eventData, Selectable* target);

    bool interactable_ = true;
    Navigation navigation_;
    Ref<Graphic> targetGraphic_;
    Color selectedColor_ = Color(1.0f, 0.85f, 0.35f, 1.0f);
    Color normalColor_ = Color::white();
    bool tinted_ = false;
};

} // namespace engine
