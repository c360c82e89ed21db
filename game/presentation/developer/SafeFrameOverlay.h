#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// A developer's safe-frame marks: the outer 5% of each screen edge in red, the next 5% in yellow,
// at `Alpha`. Drawn only while the developer tools are on. The GUI colour is left at the yellow tint
// for whatever draws after it in the same frame.
class SafeFrameOverlay final : public engine::MonoBehaviour {
  public:
    float Alpha = 0.15f;

    void OnGUI() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
