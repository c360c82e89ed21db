#include "engine/ui/EventTrigger.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace engine {

void EventTrigger::Run(EventTriggerType type) {
    // A listener may add entries; the ones there when the event came are the ones that answer it.
    const std::size_t count = triggers_.size();
    for (std::size_t i = 0; i < count && i < triggers_.size(); ++i)
        if (triggers_[i].eventID == type) triggers_[i].callback.Invoke();
}

void EventTrigger::OnSelect(BaseEventData& /*eventData*/) {
    Run(EventTriggerType::Select);
}
void EventTrigger::OnDeselect(BaseEventData& /*eventData*/) {
    Run(EventTriggerType::Deselect);
}
void EventTrigger::OnSubmit(BaseEventData& /*eventData*/) {
    Run(EventTriggerType::Submit);
}
void EventTrigger::OnCancel(BaseEventData& /*eventData*/) {
    Run(EventTriggerType::Cancel);
}
void EventTrigger::OnMove(AxisEventData& /*eventData*/) {
    Run(EventTriggerType::Move);
}
void EventTrigger::OnPointerClick(PointerEventData& /*eventData*/) {
    Run(EventTriggerType::PointerClick);
}

void EventTrigger::VisitFields(FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("triggers", triggers_);
}

GLOAMWICK_CLASS(EventTrigger, MonoBehaviour, ISelectHandler, IDeselectHandler, ISubmitHandler, ICancelHandler,
                IMoveHandler, IPointerClickHandler) {}

} // namespace engine
