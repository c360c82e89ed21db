/*
 * Three controls built on Selectable: one only fires an event, one flips a boolean, one holds a
 * float within a range. Submit and pointer input is dropped unless the control is active and
 * interactable, then takes the same path that code calls use. The notifying setters store the
 * state, update the visuals and run the listeners last, so a listener sees the finished state.
 * Awake takes the quiet path, so freshly loaded content is shown without any listener running.
 */
#include "engine/ui/Button.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnSubmit(BaseEventData& /*eventData*/) {
    Press();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

void Button::VisitFields(FieldVisitor& visitor) {
    Selectable::VisitFields(visitor);
    visitor.Field("onClick", onClick_);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::ShowState() {
    if (GameObject* mark = graphic_.get()) mark->SetActive(isOn_);
}

void Toggle::OnSubmit(BaseEventData& /*eventData*/) {
    // Only user input is checked here; SetIsOn itself has no such test, so code can still change a
    // locked toggle.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    OnSubmit(eventData);
}

void Toggle::Awake() {
    ShowState();
}

void Toggle::VisitFields(FieldVisitor& visitor) {
    Selectable::VisitFields(visitor);
    visitor.Field("isOn", isOn_);
    visitor.Field("graphic", graphic_);
    visitor.Field("onValueChanged", onValueChanged_);
}

float Slider::Clamped(float value) const {
    // std::clamp would pass NaN through, because comparisons with NaN are false, so the minimum
    // replaces it first.
    if (std::isnan(value)) value = minValue_;
    // std::clamp needs its low bound first, so the ends are ordered here: a reversed range of 10
    // to 0 still limits to 0..10.
    value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float old = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping and rounding: at 1 in a 0..1 range, asking for 5 ends at 1 again and
    // no listener runs.
    if (value_ != old) onValueChanged_.Invoke();
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    ShowValue();
}

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    // The held value may lie outside the new range, so it is clamped again quietly: 8 in 0..10
    // becomes 5 when the range shrinks to 0..5.
    SetValueWithoutNotify(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero and reads as 0 instead; 4 in 2..10 gives 2 / 8 = 0.25.
    return maxValue_ == minValue_ ? 0.0f : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::ShowValue() {
    const float at = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        fill->SetAnchorMin(Vector2(0, fill->anchorMin().y));
        fill->SetAnchorMax(Vector2(at, fill->anchorMax().y));
    }
    if (RectTransform* handle = handleRect_.get()) {
        handle->SetAnchorMin(Vector2(at, handle->anchorMin().y));
        handle->SetAnchorMax(Vector2(at, handle->anchorMax().y));
    }
}

void Slider::OnMove(AxisEventData& eventData) {
    const bool left = eventData.moveDir == MoveDirection::Left;
    // A locked slider passes left and right on to Selectable as well, so the move can still
    // navigate.
    if ((left || eventData.moveDir == MoveDirection::Right) && IsInteractable()) {
        const float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
        SetValue(value_ + (left ? -step : step));
        // Marked used even at the end of the range, where the value stays the same.
        eventData.Use();
        return;
    }
    Selectable::OnMove(eventData);
}

void Slider::SetValueAt(Vector2 screenPoint) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    const RectTransform* track = GetComponent<RectTransform>();
    if (track == nullptr) return;
    const Rect area = track->screenRect();
    if (area.width <= 0.0f) return;
    // A track at x 100 and 200 wide, touched at 150, gives 0.25; a finger dragged past an end
    // holds at 0 or 1.
    const float at = std::clamp((screenPoint.x - area.x) / area.width, 0.0f, 1.0f);
    SetValue(minValue_ + (maxValue_ - minValue_) * at);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    SetValueAt(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    SetValueAt(eventData.position);
}

void Slider::Awake() {
    // VisitFields hands out the bare members, so a loaded value is first limited to its range
    // here.
    SetValueWithoutNotify(value_);
}

void Slider::VisitFields(FieldVisitor& visitor) {
    Selectable::VisitFields(visitor);
    visitor.Field("minValue", minValue_);
    visitor.Field("maxValue", maxValue_);
    visitor.Field("wholeNumbers", wholeNumbers_);
    visitor.Field("value", value_);
    visitor.Field("fillRect", fillRect_);
    visitor.Field("handleRect", handleRect_);
    visitor.Field("onValueChanged", onValueChanged_);
}

GLOAMWICK_CLASS(Button, Selectable, ISubmitHandler, IPointerClickHandler) {
    GLOAMWICK_METHOD(Press);
}
GLOAMWICK_CLASS(Toggle, Selectable, ISubmitHandler, IPointerClickHandler) {}
GLOAMWICK_CLASS(Slider, Selectable, IPointerDownHandler, IDragHandler) {}

} // namespace engine
