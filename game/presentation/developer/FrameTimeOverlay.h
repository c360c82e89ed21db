#pragma once
#include "engine/MonoBehaviour.h"

#include <limits>
#include <string>

namespace gloamwick {

// A developer's line at the top left: the smoothed frame time, its rate and the lowest rate seen.
// L hides and shows the line; R, while it shows, forgets the lowest rate. Drawn only while the
// developer tools are on.
class FrameTimeOverlay final : public engine::MonoBehaviour {
  public:
    float SmoothedDelta = 0.0f;
    float LowestRate = std::numeric_limits<float>::max();
    bool Visible = true;

    void Update() override;
    void OnGUI() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    static std::string LineText(float milliseconds, float rate, float lowest);
};

} // namespace gloamwick
