/*
 * Holds the project-wide tables of tags, layers, layer collisions, sorting layers and build
 * scenes. All of them live in one Settings value, built with defaults on first use and replaced
 * whole by Reset. The accessors take no lock and hand out references or views into that value, so
 * a setter changes what earlier callers see.
 */
#include "engine/ProjectSettings.h"

#include <algorithm>

namespace engine {

namespace {
struct Settings {
    std::vector<std::string> tags{"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                  "MainCamera", "Player",  "GameController"};
    std::array<std::string, ProjectSettings::kLayerCount> layers{};
    // One word per layer: bit b of word a tells whether layers a and b collide.
    std::array<std::uint32_t, ProjectSettings::kLayerCount> collide{};
    std::vector<std::string> sortingLayers{"Default"};
    std::vector<ProjectSettings::BuildScene> buildScenes;

    Settings() {
        layers[0] = "Default";
        layers[1] = "TransparentFX";
        layers[2] = "Ignore Raycast";
        layers[4] = "Water";
        layers[5] = "UI";
        collide.fill(0xFFFFFFFFu);
    }
};

Settings& S() {
    static Settings settings;
    return settings;
}

// Kept outside Settings so that Reset raises it instead of setting it back, and a cached version
// number cannot match by accident.
std::uint64_t sortingLayerListVersion = 1;

bool ValidLayer(int layer) {
    return layer >= 0 && layer < ProjectSettings::kLayerCount;
}
} // namespace

const std::vector<std::string>& ProjectSettings::tags() {
    return S().tags;
}
void ProjectSettings::SetTags(std::vector<std::string> tags) {
    S().tags = std::move(tags);
}

const std::array<std::string, ProjectSettings::kLayerCount>& ProjectSettings::layers() {
    return S().layers;
}
void ProjectSettings::SetLayerName(int layer, std::string name) {
    if (ValidLayer(layer)) S().layers[layer] = std::move(name);
}
int ProjectSettings::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& layers = S().layers;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers[i] == name) return i;
    return -1;
}
std::string_view ProjectSettings::LayerToName(int layer) {
    // The view points into the stored name, so it must not be kept across SetLayerName or Reset.
    return ValidLayer(layer) ? std::string_view(S().layers[layer]) : std::string_view();
}

bool ProjectSettings::LayersCollide(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (S().collide[a] >> b) & 1u;
}
void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    // Both directions are written to keep the table symmetric. Turning off 0 and 5 clears bit 5 of
    // word 0 and bit 0 of word 5.
    auto set = [&](int x, int y) {
        if (collide)
            S().collide[x] |= 1u << y;
        else
            S().collide[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

const std::vector<std::string>& ProjectSettings::sortingLayers() {
    return S().sortingLayers;
}
void ProjectSettings::SetSortingLayers(std::vector<std::string> names) {
    // "Default" is put first only when missing: Back, Front becomes Default, Back, Front, which
    // moves Back to index 1. A list that already has it keeps its order.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    S().sortingLayers = std::move(names);
    ++sortingLayerListVersion;
}
std::uint64_t ProjectSettings::sortingLayersVersion() {
    return sortingLayerListVersion;
}
int ProjectSettings::SortingLayerIndex(std::string_view name) {
    const auto& layers = S().sortingLayers;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

const std::vector<ProjectSettings::BuildScene>& ProjectSettings::buildScenes() {
    return S().buildScenes;
}
void ProjectSettings::SetBuildScenes(std::vector<BuildScene> scenes) {
    S().buildScenes = std::move(scenes);
}

void ProjectSettings::Reset() {
    S() = Settings{};
    ++sortingLayerListVersion;
}

} // namespace engine
