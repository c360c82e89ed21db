/*
 * Forwards selection reads and changes to the event's own event system; without one, reads give
 * nullptr and changes do nothing.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/EventSystem.h"

namespace engine {

GameObject* BaseEventData::selectedObject() const {
    return eventSystem_ != nullptr ? eventSystem_->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* selected) {
    if (eventSystem_ != nullptr) eventSystem_->SetSelectedGameObject(selected);
}

} // namespace engine
