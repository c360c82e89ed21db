/*
 * Passes the draw call on to the frame-rate counter only while the developer tools are enabled.
 */
#include "game/presentation/developer/FrameRateOverlay.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "game/input/DeveloperTools.h"

namespace gloamwick {

GLOAMWICK_CLASS(FrameRateOverlay, FpsCounter) {}

void FrameRateOverlay::OnGUI() {
    if (DeveloperTools::Enabled()) FpsCounter::OnGUI();
}

} // namespace gloamwick
