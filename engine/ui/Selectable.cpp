/*
 * Keeps a shared list of the enabled selectables and moves the event system's selection between
 * them. A move event picks a neighbour by direction, either the one set by hand or the
 * best-scoring entry of the list, and puts its object into the event as the new selection.
 * ShowSelected then only changes the tint; it does not select. The list holds plain pointers, so
 * it relies on enabling and disabling being paired.
 */
#include "engine/ui/Selectable.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
std::vector<Selectable*>& Enabled() {
    static std::vector<Selectable*> selectables;
    return selectables;
}

// The modes work as bits: Horizontal is 1, Vertical is 2, and Automatic, 3, contains both.
// Explicit, 4, uses the neighbours set by hand and never the search.
bool Navigates(const Navigation& n, Navigation::Mode axis) {
    return (static_cast<int>(n.mode) & static_cast<int>(axis)) != 0 && n.mode != Navigation::Mode::Explicit;
}
} // namespace

const std::vector<Selectable*>& Selectable::allSelectables() {
    return Enabled();
}

void Selectable::OnEnable() {
    Enabled().push_back(this);
}

// Leaving the list here keeps the search and allSelectables() from reaching a selectable that is
// no longer enabled.
void Selectable::OnDisable() {
    std::erase(Enabled(), this);
}

// The selection is cleared only when it is on this object; turning off any other selectable leaves
// it alone.
void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (interactable) return;
    EventSystem* system = EventSystem::current();
    if (system != nullptr && system->currentSelectedGameObject() == gameObject())
        system->SetSelectedGameObject(nullptr);
}

// Moving right from the origin, a candidate at (10, 0) scores 10 / 100 = 0.1 and one at (4, 4)
// scores 4 / 32 = 0.125, so the nearer diagonal one wins. Returns nullptr when nothing lies ahead.
Selectable* Selectable::FindSelectable(Vector3 direction) const {
    const Vector3 dir = direction.normalized();
    const Vector3 from = NavigationPoint();
    float bestScore = -std::numeric_limits<float>::infinity();
    Selectable* best = nullptr;
    for (Selectable* other : Enabled()) {
        if (other == this || other == nullptr) continue;
        if (!other->IsInteractable() || other->navigation_.mode == Navigation::Mode::None) continue;
        if (!other->isActiveAndEnabled()) continue;
        const Vector3 toOther = other->NavigationPoint() - from;
        const float along = Vector3::Dot(dir, toOther);
        // This drops what lies behind or exactly sideways, and also a candidate at the same point,
        // whose squared distance of 0 would otherwise be the divisor below.
        if (along <= 0.0f) continue;
        // Squarely ahead and near both raise the score: the cosine over the distance.
        const float score = along / toOther.sqrMagnitude();
        // The strict comparison lets the selectable that was enabled first win a tie.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

// An explicit neighbour is returned as set, without the search's checks, and may be null. The
// automatic direction turns with the object: rotated half a turn about z, its left is the world's
// right.
Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnLeft.get();
    if (Navigates(navigation_, Navigation::Mode::Horizontal))
        return FindSelectable(transform()->rotation() * Vector3(-1, 0, 0));
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnRight.get();
    if (Navigates(navigation_, Navigation::Mode::Horizontal))
        return FindSelectable(transform()->rotation() * Vector3(1, 0, 0));
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnUp.get();
    if (Navigates(navigation_, Navigation::Mode::Vertical))
        return FindSelectable(transform()->rotation() * Vector3(0, 1, 0));
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnDown.get();
    if (Navigates(navigation_, Navigation::Mode::Vertical))
        return FindSelectable(transform()->rotation() * Vector3(0, -1, 0));
    return nullptr;
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    if (system == nullptr || system->alreadySelecting()) return;
    system->SetSelectedGameObject(gameObject());
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
    case MoveDirection::Right:
        Navigate(eventData, FindSelectableOnRight());
        break;
    case MoveDirection::Up:
        Navigate(eventData, FindSelectableOnUp());
        break;
    case MoveDirection::Left:
        Navigate(eventData, FindSelectableOnLeft());
        break;
    case MoveDirection::Down:
        Navigate(eventData, FindSelectableOnDown());
        break;
    case MoveDirection::None:
        break;
    }
}

Vector3 Selectable::NavigationPoint() const {
    if (const RectTransform* rect = GetComponent<RectTransform>()) {
        const Vector2 c = rect->canvasRect().center();
        return Vector3(c.x, c.y, 0);
    }
    return transform()->position();
}

// The graphic's own colour is saved at the moment of selection. The tinted_ test makes a repeated
// call do nothing; without it, a second true would save the selected colour as the normal one.
void Selectable::ShowSelected(bool selected) {
    Graphic* graphic = targetGraphic_.get();
    if (graphic == nullptr || selected == tinted_) return;
    if (selected) normalColor_ = graphic->color();
    graphic->SetColor(selected ? selectedColor_ : normalColor_);
    tinted_ = selected;
}

// Without an active target the event is left untouched. The check matters for explicit neighbours,
// which the search has not filtered.
void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    if (target == nullptr || !target->isActiveAndEnabled()) return;
    eventData.SetSelectedObject(target->gameObject());
}

void Selectable::VisitFields(FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("navigation", navigation_);
    visitor.Field("interactable", interactable_);
    visitor.Field("targetGraphic", targetGraphic_);
    visitor.Field("selectedColor", selectedColor_);
}

GLOAMWICK_CLASS(Selectable, MonoBehaviour, IMoveHandler) {}

} // namespace engine
