#pragma once
#include "engine/Scene.h"
#include "engine/content/AsyncOperation.h"
#include "engine/content/LoadSceneMode.h"
#include "engine/content/SceneLoadedEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Scenes of the build list (ProjectSettings::buildScenes, from project.json), loaded by build index
// or by name. A load builds the whole scene first; a scene file with an error is not loaded at all
// (the error is logged and the scenes that were there stay). Then, in single mode, every scene is
// unloaded except the objects marked to survive scene loads; the new scene's objects get Awake and
// OnEnable in execution order, then sceneLoaded runs, and Start comes before their first Update.
//
// LoadScene and LoadSceneAsync both complete at a frame boundary (the start of a frame), at least
// one frame after the request, one load per frame, in the order of the requests.
class SceneManager {
  public:
    static int sceneCountInBuildSettings();
    static Scene GetActiveScene();

    // An index or name that is not in the build list is logged as an error and nothing is loaded;
    // LoadSceneAsync then gives null.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view sceneName,
                                                          LoadSceneMode mode = LoadSceneMode::Single);

    static SceneLoadedEvent& sceneLoaded();

    // ---- for the runner and tests, not for game code -------------------------------------------
    // Loads at once, inside the call: how the runner starts the first scene. Throws
    // ContentException for a broken scene file and ArgumentException for a scene not in the build
    // list. Never call it from a component: its own scene may go during the call.
    static Scene LoadSceneImmediate(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene LoadSceneImmediate(std::string_view sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    // Adds a scene made in code to the end of the build list and gives its build index: either the
    // text of a scene file, or a function that makes the scene's objects (they go into the new
    // scene, which is active while the function runs).
    static int AddSceneToBuild(std::string name, std::string sceneFileText);
    static int AddSceneToBuild(std::string name, std::function<void()> build);
    // The error of the last scene load that failed since the engine was reset, or empty.
    static const std::string& lastLoadError();

  private:
    // Runs at the start of every frame (FramePhase::SceneActivation).
    static void CompleteDueLoad();
    static const int activationHook_;
};

} // namespace engine
