#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace gloamwick {

// Makes a UI group blink: its alpha fades to 0 over `HalfPeriod` and back, forever, also while the
// game is paused.
class BlinkingCanvasGroup : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::CanvasGroup> Group;
    float HalfPeriod = 0.2f;

    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
