/*
 * Works out which control a touch is on and sends that control press, drag and click events.
 * ProcessTouches() remembers in pressed_, by finger id, what a finger went down on, so its later
 * events go to that control wherever it moves. ControlAt() walks the canvases in drawing order
 * through FindInBranch(), where the last match wins because it is drawn on top. Selection goes
 * through the event system on the same object; without one, touches are ignored.
 */
#include "engine/ui/BaseInputModule.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

EventSystem* BaseInputModule::eventSystem() const {
    return GetComponent<EventSystem>();
}

void BaseInputModule::ActivateModule() {
    EventSystem* system = eventSystem();
    if (system == nullptr) return;
    if (system->currentSelectedGameObject() == nullptr && system->firstSelectedGameObject() != nullptr)
        system->SetSelectedGameObject(system->firstSelectedGameObject());
}

namespace {

// Whether the canvas groups over `object` let a finger reach it: each enabled group up to the first
// that ignores its parents must block raycasts and be interactable.
bool GroupsLetThrough(const GameObject& object) {
    for (const GameObject* go = &object; go != nullptr; go = go->parentObject()) {
        bool stop = false;
        for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->blocksRaycasts() || !group->interactable()) return false;
            // Only the parents are cut off: the remaining groups on this same object are still
            // checked before the walk stops.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) break;
    }
    return true;
}

// One active Selectable that is not interactable rules the object out, even if it also has an
// event trigger; an inactive Selectable is skipped and decides nothing.
bool IsControl(const GameObject& object) {
    bool control = false;
    for (const Selectable* selectable : object.GetComponents<Selectable>()) {
        if (!selectable->isActiveAndEnabled()) continue;
        if (!selectable->IsInteractable()) return false;
        control = true;
    }
    for (const EventTrigger* trigger : object.GetComponents<EventTrigger>())
        control = control || trigger->isActiveAndEnabled();
    return control;
}

// Walks a canvas branch in drawing order, keeping the last control that holds the point.
void FindInBranch(GameObject& object, Vector2 point, GameObject*& hit) {
    if (!object.activeInHierarchy()) return;
    if (IsControl(object)) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        // A control that is refused leaves `hit` as it was, so the touch falls through to a
        // control drawn beneath it.
        if (rect != nullptr && rect->screenRect().Contains(point) && GroupsLetThrough(object)) hit = &object;
    }
    // Children are searched even when the parent does not hold the point, since a child's
    // rectangle may reach outside it.
    for (const auto& child : object.children())
        FindInBranch(*child, point, hit);
}

} // namespace

GameObject* BaseInputModule::ControlAt(Vector2 screenPoint) {
    GameObject* hit = nullptr;
    for (Canvas* canvas : Canvas::RootsInDrawOrder())
        FindInBranch(*canvas->gameObject(), screenPoint, hit);
    return hit;
}

void BaseInputModule::ProcessTouches() {
    EventSystem* system = eventSystem();
    if (system == nullptr) return;
    for (const Touch& touch : Input::touches()) {
        PointerEventData data(system);
        data.pointerId = touch.fingerId;
        data.position = touch.position;
        switch (touch.phase) {
        case TouchPhase::Began: {
            GameObject* target = ControlAt(touch.position);
            // Stored even when null: this replaces anything left under the same finger id, and a
            // finger that went down on nothing drags nothing when it later slides onto a control.
            pressed_[touch.fingerId] = target;
            if (target == nullptr) break;
            data.pressPosition = touch.position;
            if (target->GetComponent<Selectable>() != nullptr) system->SetSelectedGameObject(target);
            ExecuteEvents::PointerDown(target, data);
            break;
        }
        case TouchPhase::Moved:
            if (const auto it = pressed_.find(touch.fingerId);
                it != pressed_.end() && it->second.get() != nullptr)
                ExecuteEvents::Drag(it->second.get(), data);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            const auto it = pressed_.find(touch.fingerId);
            if (it == pressed_.end()) break;
            GameObject* target = it->second.get();
            // Removed before the click is sent, and for canceled touches too, so the press is over
            // whatever the click handler does.
            pressed_.erase(it);
            // A finger that goes down on one control and lifts over another clicks neither.
            if (touch.phase == TouchPhase::Ended && target != nullptr && ControlAt(touch.position) == target)
                ExecuteEvents::PointerClick(target, data);
            break;
        }
        }
    }
}

GLOAMWICK_CLASS(BaseInputModule, MonoBehaviour) {}

} // namespace engine
