/*
 * Keeps the developer-shortcut switch as one process-wide flag that starts false.
 */
#include "game/input/DeveloperTools.h"

namespace gloamwick {

namespace {
bool enabled = false;
}

bool DeveloperTools::Enabled() {
    return enabled;
}
void DeveloperTools::SetEnabled(bool on) {
    enabled = on;
}

} // namespace gloamwick
