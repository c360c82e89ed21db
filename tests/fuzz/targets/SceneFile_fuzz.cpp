// A scene file among the game's own content: its prefabs and assets are there to be named.
#include "tests/fuzz/FuzzSupport.h"

#include "engine/Engine.h"
#include "engine/ProjectSettings.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    SetUpOnce();
    // The game's project is read once, on the first input, and its scene list is kept for all
    // later ones.
    static const std::vector<engine::ProjectSettings::BuildScene> gameScenes = [] {
        engine::ContentFolder::SetRoot(GLOAMWICK_SOURCE_DIR "/content");
        engine::ContentFolder::LoadProject();
        return engine::ProjectSettings::buildScenes();
    }();
    // Putting the game's list back drops the scene the last input added, so the list does not grow
    // from run to run.
    engine::ProjectSettings::SetBuildScenes(gameScenes);
    const int index = engine::SceneManager::AddSceneToBuild("Fuzz", std::string(Text(data, size)));
    // The scene is passed as text under the name Fuzz, so that is the name an error must carry.
    ExpectLoadOrContentError("Fuzz", [index] { (void)engine::SceneManager::LoadSceneImmediate(index); });
    engine::Engine::Reset();
    ClearAndCheckFolder();
    return 0;
}
