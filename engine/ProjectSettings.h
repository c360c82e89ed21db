#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's settings from content/project.json: tags, layers, the layer collision matrix,
// sorting layers and the build list of scenes. Code-built worlds (tests) set them directly.
class ProjectSettings {
  public:
    static constexpr int kLayerCount = 32;

    struct BuildScene {
        std::string name; // the scene's name (its file name without extension)
        std::string path; // content path of the scene file
    };

    static const std::vector<std::string>& tags();
    static void SetTags(std::vector<std::string> tags);

    // Layer names by number ("" for an unnamed layer); layers 0 ("Default"), 1 ("TransparentFX"),
    // 2 ("Ignore Raycast"), 4 ("Water") and 5 ("UI") are the engine's built-ins.
    static const std::array<std::string, kLayerCount>& layers();
    static void SetLayerName(int layer, std::string name);
    static int NameToLayer(std::string_view name); // -1 when no layer has the name
    static std::string_view LayerToName(int layer);

    // Whether layers a and b collide (symmetric; all pairs do by default).
    static bool LayersCollide(int a, int b);
    static void SetLayersCollide(int a, int b, bool collide);

    // Sorting layers in drawing order; "Default" is always there.
    static const std::vector<std::string>& sortingLayers();
    static void SetSortingLayers(std::vector<std::string> names);
    static int SortingLayerIndex(std::string_view name); // -1 when unknown
    // Goes up each time the list of sorting layers is set or reset, so that a renderer checks its
    // layer's place by name only when the list changed.
    static std::uint64_t sortingLayersVersion();

    static const std::vector<BuildScene>& buildScenes();
    static void SetBuildScenes(std::vector<BuildScene> scenes);

    // Back to the engine's defaults.
    static void Reset();
};

} // namespace engine
