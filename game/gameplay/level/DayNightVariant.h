#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/UnityEvent.h"

namespace gloamwick {

// Lets a level carry different content by day and by night: when it starts it invokes one of its two
// events, as the day/night clock answers then. The scene data says what each event switches; later
// changes of the clock do not switch it again.
class DayNightVariant : public engine::MonoBehaviour {
  public:
    engine::UnityEvent OnDay;
    engine::UnityEvent OnNight;

    // By the time a level object starts, the selected game mode has set the clock (it does so as it
    // starts, before any level is loaded).
    void Start() override;
    void Apply();

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
