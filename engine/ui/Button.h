#pragma once
#include "engine/UnityEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that runs its `onClick` listeners when it is submitted or tapped while interactable.
class Button : public Selectable, public ISubmitHandler, public IPointerClickHandler {
  public:
    UnityEvent& onClick() { return onClick_; }
    // Clicks the button as a submit would.
    void Press();

    void OnSubmit(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void VisitFields(FieldVisitor& visitor) override;

  private:
    UnityEvent onClick_;
};

// A selectable with an on/off state: a submit or a tap flips it, `graphic` (the check mark) is shown only
// while it is on, and `onValueChanged` runs after every change of the state.
class Toggle : public Selectable, public ISubmitHandler, public IPointerClickHandler {
  public:
    bool isOn() const { return isOn_; }
    // Runs the listeners when the state changes.
    void SetIsOn(bool on);
    // Sets the state without telling the listeners (for pages that show a stored value).
    void SetIsOnWithoutNotify(bool on);
    UnityEvent& onValueChanged() { return onValueChanged_; }
    // The check mark shown while it is on.
    void SetGraphic(GameObject* mark) {
        graphic_ = mark;
        ShowState();
    }

    void OnSubmit(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;
    void VisitFields(FieldVisitor& visitor) override;

  private:
    void ShowState();

    bool isOn_ = false;
    Ref<GameObject> graphic_;
    UnityEvent onValueChanged_;
};

// A selectable value between `minValue` and `maxValue`. Left and right moves change it by a tenth
// of the range (by 1 with whole numbers) and keep the selection; up and down navigate as usual. The
// fill rectangle stretches from the left up to the value and the handle sits at it. A finger on it
// sets the value under the finger across the slider's own rectangle, and again as it drags.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
  public:
    float value() const { return value_; }
    // Clamped to the range (rounded with whole numbers); runs the listeners when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole) { wholeNumbers_ = whole; }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    UnityEvent& onValueChanged() { return onValueChanged_; }

    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* rect) { fillRect_ = rect; }
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect) { handleRect_ = rect; }

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void Awake() override;
    void VisitFields(FieldVisitor& visitor) override;

  private:
    float Clamped(float value) const;
    void ShowValue();
    void SetValueAt(Vector2 screenPoint);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    UnityEvent onValueChanged_;
};

} // namespace engine
