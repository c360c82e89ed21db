/*
 * One generic dispatcher, with a thin wrapper for each UI event that pairs a handler interface
 * with its method. The dispatcher first collects the matching components and then calls them,
 * because a handler may destroy or disable others, or change the object's component list, while it
 * runs. A null or inactive target handles nothing.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/EventHandlers.h"

#include <exception>
#include <vector>

namespace engine {

// Delivers a UI event to every active and enabled component of one object that implements the
// handler interface, in component order. A handler that throws is logged and the others still run,
// as with any engine message. Returns whether any component handled it.
class ExecuteEvents {
  public:
    // Data is deduced from both the event and the method, so the two types must match exactly; the
    // wrappers see to that through their parameter types.
    template <class Handler, class Data>
    static bool Execute(GameObject* target, Data& eventData, void (Handler::*method)(Data&)) {
        if (target == nullptr || !target->activeInHierarchy()) return false;
        // Held as Ref and not as raw pointers, so a component destroyed by an earlier handler
        // shows up as null in the second loop.
        std::vector<Ref<Component>> handlers;
        for (Handler* h : target->GetComponents<Handler>())
            if (auto* c = dynamic_cast<Component*>(h); c != nullptr && c->isActiveAndEnabled())
                handlers.emplace_back(c);
        bool handled = false;
        // The event's used flag is not consulted, so a handler calling Use() does not stop the
        // ones after it.
        for (const Ref<Component>& c : handlers) {
            Component* component = c.get();
            if (component == nullptr || !component->isActiveAndEnabled()) continue;
            // Set before the call, so a handler that throws still counts as having handled the
            // event.
            handled = true;
            try {
                (dynamic_cast<Handler*>(component)->*method)(eventData);
            } catch (const std::exception& e) {
                Debug::LogException(e, component->name());
            } catch (...) {
                Debug::LogException(std::current_exception(), component->name());
            }
        }
        return handled;
    }

    static bool Submit(GameObject* target, BaseEventData& data) {
        return Execute<ISubmitHandler>(target, data, &ISubmitHandler::OnSubmit);
    }
    static bool Cancel(GameObject* target, BaseEventData& data) {
        return Execute<ICancelHandler>(target, data, &ICancelHandler::OnCancel);
    }
    static bool Move(GameObject* target, AxisEventData& data) {
        return Execute<IMoveHandler>(target, data, &IMoveHandler::OnMove);
    }
    static bool Select(GameObject* target, BaseEventData& data) {
        return Execute<ISelectHandler>(target, data, &ISelectHandler::OnSelect);
    }
    static bool Deselect(GameObject* target, BaseEventData& data) {
        return Execute<IDeselectHandler>(target, data, &IDeselectHandler::OnDeselect);
    }
    static bool PointerDown(GameObject* target, PointerEventData& data) {
        return Execute<IPointerDownHandler>(target, data, &IPointerDownHandler::OnPointerDown);
    }
    static bool PointerClick(GameObject* target, PointerEventData& data) {
        return Execute<IPointerClickHandler>(target, data, &IPointerClickHandler::OnPointerClick);
    }
    static bool Drag(GameObject* target, PointerEventData& data) {
        return Execute<IDragHandler>(target, data, &IDragHandler::OnDrag);
    }
};

} // namespace engine
