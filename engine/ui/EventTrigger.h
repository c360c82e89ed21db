#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Serialization.h"
#include "engine/UnityEvent.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine {

// Runs content-wired listeners when its object gets a UI event: each entry names the event and
// the listeners that answer it (a page's highlight on select, its unhighlight on deselect).
class EventTrigger : public MonoBehaviour,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler,
                     public IMoveHandler,
                     public IPointerClickHandler {
  public:
    enum class EventTriggerType {
        PointerClick = 4,
        Select = 9,
        Deselect = 10,
        Move = 11,
        Submit = 15,
        Cancel = 16
    };

    struct Entry {
        EventTriggerType eventID = EventTriggerType::Select;
        UnityEvent callback;
        void VisitFields(FieldVisitor& visitor) {
            visitor.Field("eventID", eventID);
            visitor.Field("callback", callback);
        }
    };

    std::vector<Entry>& triggers() { return triggers_; }

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void VisitFields(FieldVisitor& visitor) override;

  private:
    void Run(EventTriggerType type);

    std::vector<Entry> triggers_;
};

} // namespace engine
