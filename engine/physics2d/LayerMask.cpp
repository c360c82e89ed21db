/*
 * Translates between layer names and numbers through the project settings, and combines named
 * layers into bit masks.
 */
#include "engine/physics2d/LayerMask.h"

#include "engine/ProjectSettings.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    return ProjectSettings::NameToLayer(name);
}

std::string_view LayerMask::LayerToName(int layer) {
    return ProjectSettings::LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        // Layers 3 and 5 give 8 | 32 = 40. The check skips unknown names, whose -1 cannot be a
        // shift count.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
    int mask = 0;
    for (const std::string& name : layerNames) {
        const int layer = NameToLayer(name);
        // Repeating a name changes nothing, since OR sets the same bit again.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

} // namespace engine
