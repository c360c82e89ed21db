#pragma once
#include "game/presentation/FpsCounter.h"

namespace gloamwick {

// The frame-rate counter as a developer's overlay: it measures always, and draws only while the
// developer tools are on.
class FrameRateOverlay final : public FpsCounter {
  public:
    void OnGUI() override;
};

} // namespace gloamwick
